#include "textfile.h"

#include "errorreport.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace classic {

QString decodeWin1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);   // never on a build with ICU
    return decoder.decode(bytes);
}

QString loadWin1251Text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool missing = !QFileInfo::exists(path);
        throw FileError(path, missing ? QStringLiteral("файл не найден")
                                      : QStringLiteral("нет доступа к файлу"));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, QStringLiteral("ошибка чтения"));

    QString text = decodeWin1251(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);   // the last line's break adds no empty line
    return text;
}

} // namespace classic
