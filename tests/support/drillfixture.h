// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary current directory with small data files for the drill windows,
// a model of a fixture lesson for them, and a recorder in place of the error
// report's message box.
#include "drilllesson.h"
#include "files.h"
#include "windowtesting.h"

#include "content/datafiles.h"
#include "model/drillmodel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class DrillFixture {
public:
    explicit DrillFixture(const QString& lesson = QStringLiteral("lesson-10"))
        : model(drilltests::fixtureLesson(lesson)), m_oldDir(QDir::currentPath()),
          m_lesson(drilltests::fixtureLessonFolder(lesson))
    {
        QDir::setCurrent(m_dir.path());
    }
    ~DrillFixture() { QDir::setCurrent(m_oldDir); }

    // What the windows show; they are built after the fixture and go before it.
    punctdrill::DrillModel model;
    const punctdrill::Lesson& lesson() const { return model.lesson(); }

    // A small bitmap; its colour tells the files apart.
    void picture(const QString& path, QColor colour = Qt::green)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "BMP"));
    }
    // Every picture the program reads.
    void allPictures()
    {
        using namespace punctdrill::datafiles;
        for (const char* name : {BeforeCheck, Header, WrongMark, RightMark})
            picture(QString::fromLatin1(name));
        for (const char* name : Grade)
            if (name)
                picture(QString::fromLatin1(name));
        for (const char* name : Slot)
            if (name)
                picture(QString::fromLatin1(name));
    }
    // A Windows-1251 text file with the given raw line breaks.
    void text(const QString& path, const QString& content)
    {
        QVERIFY(testsupport::writeFile(path, testsupport::win1251(content)));
    }
    void utf8(const QString& path, const QString& content)
    {
        QVERIFY(testsupport::writeFile(path, content.toUtf8()));
    }
    void remove(const QString& path) { QVERIFY(QFile::remove(path)); }
    // The fixture lesson's comment files, in Windows-1251 as a lesson holds them.
    void lessonComments()
    {
        const QDir texts(m_lesson + QStringLiteral("/text"));
        for (const QString& name : texts.entryList({QStringLiteral("k*.txt")}, QDir::Files)) {
            QFile source(texts.filePath(name));
            QVERIFY(source.open(QIODevice::ReadOnly));
            text(QStringLiteral("text/") + name, QString::fromUtf8(source.readAll()));
        }
    }
    // The text of a fixture lesson's comment file, as written.
    QString lessonComment(int number) const
    {
        QFile source(m_lesson + QStringLiteral("/text/k%1.txt").arg(number));
        return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
    }

private:
    QString m_oldDir;
    QString m_lesson;
    QTemporaryDir m_dir;
    windowtests::ReportRecorder m_recorder;

public:
    QStringList& reports = m_recorder.reports;
};
