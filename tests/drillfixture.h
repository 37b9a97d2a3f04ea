#pragma once
// A temporary current directory with small data files for the drill windows,
// and a recorder in place of the error report's message box.
#include "classic/errorreport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class DrillFixture {
public:
    DrillFixture() : m_oldDir(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        m_oldReporter = classic::setErrorReporter([this](const QString& m) { reports << m; });
    }
    ~DrillFixture()
    {
        classic::setErrorReporter(m_oldReporter);
        QDir::setCurrent(m_oldDir);
    }

    // A small bitmap; its colour tells the files apart.
    void picture(const QString& path, QColor colour = Qt::green)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "BMP"));
    }
    void allPictures()
    {
        for (const char* name : {"im0", "im2", "im3", "im4", "im5", "rno", "ro", "rp"})
            picture(QStringLiteral("img/%1.bmp").arg(QLatin1String(name)));
        for (int k = 1; k <= 12; ++k)
            picture(QStringLiteral("img/%1.bmp").arg(k));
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

    QStringList reports;

private:
    QString m_oldDir;
    QTemporaryDir m_dir;
    classic::ErrorReporter m_oldReporter;
};
