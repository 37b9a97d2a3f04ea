// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over stored inputs without the fuzzing engine, so that the
// ordinary test suite replays the seed and regression corpora. Each input must
// finish within a generous bound: a hang found once stays a failure.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "hangbound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {


QStringList inputsIn(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char* argv[])
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString root = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo::exists(root))
            continue;   // a corpus with nothing in it yet is not kept by git
        for (const QString& name : inputsIn(root)) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            QElapsedTimer timer;
            timer.start();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
            const qint64 ms = timer.elapsed();
            std::printf("%6lld ms  %s\n", static_cast<long long>(ms), qPrintable(name));
            if (ms > HangBoundMs) {
                std::fprintf(stderr, "%s took %lld ms (bound %lld ms)\n", qPrintable(name),
                             static_cast<long long>(ms), static_cast<long long>(HangBoundMs));
                return 1;
            }
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "no inputs replayed\n");
        return 1;
    }
    std::printf("%d inputs replayed\n", replayed);
    return 0;
}
