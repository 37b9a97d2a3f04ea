// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the pop-up on scaled screens: at QT_SCALE_FACTOR=1.5 on a
// 1280x1024 screen beside a second one, each lies wholly on the screen that holds
// its owner window.
#include <QTest>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "hangbound.h"
#include "core/errorchannel.h"
#include "help/helpviewer.h"
#include "windowtesting.h"

namespace {

QScreen* screenNamed(const char* name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name))
            return s;
    return nullptr;
}

} // namespace

class TestHelpScaled : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsLieOnTheOwnersScreen_data();
    void windowsLieOnTheOwnersScreen();

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    QStringList m_reports;
    core::ErrorReporter m_oldReporter;
};

void TestHelpScaled::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(screenNamed("small") && screenNamed("second"));
    QCOMPARE(screenNamed("small")->geometry().size(), QSize(853, 683));   // 1280x1024 / 1.5

    QVERIFY(m_dir.isValid());
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QFile f(QStringLiteral("QORT.hlp"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray bytes = "[topic 1] Коротко\nПамятка.\nПодробнее — в [[5|справочнике]].\n[topic 5] Справочник\n";
    for (int i = 0; i < 100; ++i)
        bytes += "Строка справочника, довольно длинная, чтобы тема была выше экрана.\n";
    f.write(bytes);
    f.close();
    m_oldReporter = core::setErrorReporter([this](const QString& m) { m_reports << m; });
}

void TestHelpScaled::cleanupTestCase()
{
    core::setErrorReporter(m_oldReporter);
    QDir::setCurrent(m_oldCurrent);
}

void TestHelpScaled::windowsLieOnTheOwnersScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("corner");   // where the owner sits: 0 its screen's top left, 1 bottom right
    QTest::addColumn<int>("topic");       // the pop-up's topic: 1 short, 5 taller than the screen

    QTest::newRow("small screen, top left") << "small" << QPoint(0, 0) << 1;
    QTest::newRow("small screen, bottom right") << "small" << QPoint(1, 1) << 5;
    QTest::newRow("second screen, top left") << "second" << QPoint(0, 0) << 5;
    QTest::newRow("second screen, bottom right") << "second" << QPoint(1, 1) << 1;
}

void TestHelpScaled::windowsLieOnTheOwnersScreen()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, corner);
    QFETCH(int, topic);

    QScreen* target = screenNamed(qPrintable(screen));
    const QRect avail = target->availableGeometry();
    QWidget owner;
    owner.setScreen(target);
    owner.resize(300, 200);
    const QPoint where = corner.isNull() ? avail.topLeft() : avail.bottomRight() - QPoint(310, 240);
    owner.move(where);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QCOMPARE(owner.screen(), target);

    help::showContext(&owner, QStringLiteral("QORT.hlp"), 5);
    QWidget* w = windowtests::helpWindow();
    QVERIFY(w && w->isVisible());
    QVERIFY2(avail.contains(w->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->frameGeometry().x()).arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width()).arg(w->frameGeometry().height())));
    QCOMPARE(w->screen(), target);

    help::showPopup(&owner, QStringLiteral("QORT.hlp"), topic, owner.mapToGlobal(QPoint(0, 0)));
    QWidget* popup = windowtests::currentPopup();
    QVERIFY(popup);
    QVERIFY(avail.contains(popup->frameGeometry()));
    popup->close();

    // Closed, and opened again from the other screen, it comes along.
    w->close();
    QScreen* other = screenNamed(screen == QLatin1String("small") ? "second" : "small");
    owner.setScreen(other);
    owner.move(other->availableGeometry().topLeft() + QPoint(40, 40));
    WAIT_UNTIL_EQUAL(owner.screen(), other);
    help::showContext(&owner, QStringLiteral("QORT.hlp"), 5);
    QVERIFY(other->availableGeometry().contains(w->frameGeometry()));

    delete w;
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join('\n')));
}

int main(int argc, char** argv)
{
    // A small 1280x1024 screen scaled by 1.5, and a second screen to its right.
    // Named relative to the current folder: the platform's options are split
    // at colons, and a Windows path has one after its drive letter.
    QTemporaryDir config(QDir::currentPath() + QStringLiteral("/screens-XXXXXX"));
    const QString path = QDir::current().relativeFilePath(config.filePath(QStringLiteral("screens.json")));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"windowFrameMargins": true, "screens": [
        {"name": "small", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
        {"name": "second", "x": 1280, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    qputenv("QT_SCALE_FACTOR", "1.5");

    QApplication app(argc, argv);
    TestHelpScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpscaled.moc"
