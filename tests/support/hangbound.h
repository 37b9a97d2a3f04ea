// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A guard against a real hang, never a measure of speed (make bench measures
// speed): a step that has not returned after HangWatchdogSeconds ends the whole
// process with a message. The bound is one no loaded machine reaches for a step
// that returns at all; the sanitizers slow every step several times over, so
// their builds allow more.
#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
inline constexpr int HangWatchdogSeconds = 600;
#else
inline constexpr int HangWatchdogSeconds = 120;
#endif

class Watchdog {
public:
    explicit Watchdog(QByteArray what, int seconds = HangWatchdogSeconds)
        : m_what(std::move(what)), m_thread([this, seconds] {
              std::unique_lock lock(m_mutex);
              if (!m_wake.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) {
                  std::fprintf(stderr, "FAIL! %s did not finish within %d s\n", m_what.constData(), seconds);
                  std::_Exit(2);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    QByteArray m_what;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// Waits, running events, until `expr` holds, failing only after the hang bound:
// what the wait covers may take long on a loaded machine, never that long.
#define WAIT_UNTIL(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, HangWatchdogSeconds * 1000)
#define WAIT_UNTIL_EQUAL(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, HangWatchdogSeconds * 1000)
