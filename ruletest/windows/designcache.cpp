// SPDX-License-Identifier: GPL-3.0-or-later
#include "designcache.h"

#include "core/errorchannel.h"
#include "core/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace ruletest {

namespace {

// Keys are hex SHA-256 digests, one per line; anything else is ignored.
constexpr qint64 MaxCacheBytes = 4096;

QList<QByteArray> readKeys(const QString& file)
{
    QList<QByteArray> keys;
    QByteArray bytes;
    try {
        bytes = core::readDataFile(file, MaxCacheBytes);
    } catch (const core::FileError&) {
        return keys;   // none yet, or not a file we read
    }
    for (const QByteArray& line : bytes.split('\n'))
        if (line.size() == 64 && std::all_of(line.begin(), line.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }))
            keys << line;
    return keys;
}

} // namespace

QByteArray designKey(const QList<Question>& questions, const QByteArray& measureContext)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(measureContext);
    // Separators that no lesson text holds (control characters are refused
    // by the reader), so that no two lessons give the same stream.
    auto add = [&hash](const QString& text) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    };
    for (const Question& question : questions) {
        add(QStringLiteral("\x1e"));
        add(question.text);
        for (const AnswerOption& option : question.options) {
            add(QStringLiteral("\x1f"));
            add(option.text);
        }
    }
    return hash.result().toHex();
}

QString designCacheFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/ruletest/designed-lessons");
}

bool designKnownToHold(const QString& file, const QByteArray& key)
{
    return readKeys(file).contains(key);
}

void rememberDesignHolds(const QString& file, const QByteArray& key)
{
    QList<QByteArray> keys = readKeys(file);
    keys.removeAll(key);
    keys << key;
    while (keys.size() > DesignCacheKeys)
        keys.removeFirst();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(keys.join('\n') + '\n');
    out.commit();
}

} // namespace ruletest
