// SPDX-License-Identifier: GPL-3.0-or-later
// How long each check handler takes, from the click or Enter that starts it to
// its end (the repaint it asks for comes later), and how long start-up takes to
// read and check the lesson. Run from punctdrill's run folder so that the real
// lesson and pictures are read. Not a test: `make bench` runs it.
//
// A check disables its button; each round enables it again, as the
// measurement needs the whole check every time.
#include "logic/exercisefile.h"
#include "windows/testwindow.h"
#include "windows/workonerrorswindow.h"
#include "windows/questionwindow.h"
#include "windows/resultwindow.h"
#include "logic/questionfile.h"

#include "classic/blankedit.h"
#include "classic/errorreport.h"
#include "classic/fonts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

template <typename T = QWidget>
T* named(const QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return w;
}

} // namespace

class BenchHandlers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        classic::installFontSubstitutes();
        classic::setErrorReporter([](const QString& m) { qFatal("report: %s", qPrintable(m)); });
        punctdrill::useLesson(punctdrill::readLesson(QStringLiteral(".")));
    }

    // The three exercise files, read and checked as at every start.
    void lessonRead()
    {
        QBENCHMARK {
            const punctdrill::Lesson lesson = punctdrill::readLesson(QStringLiteral("."));
            if (lesson.test.blanks.isEmpty())
                qFatal("no test blanks");
        }
    }

    void testWindowCheck()
    {
        punctdrill::TestWindow window;
        auto* check = named<QPushButton>(&window, "Button1");
        named<classic::BlankEdit>(&window, "Edit1")->setText(QStringLiteral(":"));
        QBENCHMARK {
            check->setEnabled(true);
            check->click();
        }
    }

    void trainingEnter_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::newRow("wrong") << QStringLiteral("?");
        QTest::newRow("right") << QStringLiteral(":");
    }
    void trainingEnter()
    {
        QFETCH(QString, sign);
        punctdrill::WorkOnErrorsWindow window;
        auto* blank = named<classic::BlankEdit>(&window, "Edit3");
        QBENCHMARK {
            blank->setText(sign);
            QTest::keyClick(blank, Qt::Key_Return);
        }
    }

    void controlCheck()
    {
        punctdrill::WorkOnErrorsWindow window;
        auto* check = named<QPushButton>(&window, "Button1");
        QBENCHMARK {
            check->setEnabled(true);
            check->click();
        }
    }

    // Reading and checking ruletest's shipped questions, as every start does.
    void ruletestQuestionsRead()
    {
        QBENCHMARK {
            (void)ruletest::readQuestionFile(QStringLiteral(RULETEST_QUESTIONS));
        }
    }

    void ruletestReady()
    {
        ruletest::QuestionWindow questions(ruletest::readQuestionFile(QStringLiteral(RULETEST_QUESTIONS)));
        ruletest::ResultWindow result;
        questions.setResultWindow(&result);
        named<QCheckBox>(&questions, "CheckBox1")->setChecked(true);
        auto* ready = named<QPushButton>(&questions, "Button1");
        QBENCHMARK {
            ready->setEnabled(true);
            ready->click();
        }
    }
};

QTEST_MAIN(BenchHandlers)
#include "bench_handlers.moc"
