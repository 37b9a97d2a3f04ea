// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over stored inputs without the fuzzing engine, so that the
// ordinary test suite replays the seed and regression corpora. An input that
// never finishes stops the replay with a failure (a watchdog far above any
// loaded machine's time); how fast each one goes is for the fuzzer's -timeout
// and the benchmark, never for this replay.
#include <QDirIterator>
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
            {
                const Watchdog watchdog(QFile::encodeName(name));
                LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       size_t(bytes.size()));
            }
            std::printf("%s\n", qPrintable(name));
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
