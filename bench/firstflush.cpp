// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark's probe, preloaded into a program (LD_PRELOAD): when the
// program's first frame has been handed to the window system (the first
// QBackingStore::flush has returned), it writes the processor time the
// program has used, all its threads, to the file BENCH_PROBE_FILE names and
// ends the program there. An observer outside reads the processor time only
// once it sees the frame, by when the program may have gone on with what
// waits for its first frame.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

class QRegion;
class QWindow;
class QPoint;

// Declared as Qt declares it, so that this definition takes the place of Qt's.
class QBackingStore {
public:
    void flush(const QRegion& region, QWindow* window, const QPoint& offset);
};

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset)
{
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto qtFlush = reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    if (!qtFlush)
        _exit(125);
    qtFlush(this, region, window, offset);
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const double ms = double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3
                      + double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3;
    if (const char* path = std::getenv("BENCH_PROBE_FILE")) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%.3f %ld\n", ms, used.ru_minflt);
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            if (write(fd, line, std::size_t(n)) != n)
                _exit(124);
            close(fd);
        }
    }
    _exit(0);
}
