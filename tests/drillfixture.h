// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary current directory with small data files for the drill windows,
// and a recorder in place of the error report's message box.
#include "windowtesting.h"

#include "content/datafiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class DrillFixture {
public:
    DrillFixture() : m_oldDir(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~DrillFixture() { QDir::setCurrent(m_oldDir); }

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
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QStringEncoder encode("windows-1251");
        f.write(encode(content));
    }
    void utf8(const QString& path, const QString& content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    void remove(const QString& path) { QVERIFY(QFile::remove(path)); }

private:
    QString m_oldDir;
    QTemporaryDir m_dir;
    windowtests::ReportRecorder m_recorder;

public:
    QStringList& reports = m_recorder.reports;
};
