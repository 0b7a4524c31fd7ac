// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon::platform {

// What one metadata request told of an entry, kept small: a directory of a million entries
// whose kinds the directory read did not tell keeps one of these per entry.
struct EntryLook {
    int error = 0; // the system's error number, 0 when it answered
    std::uint32_t mask = 0;
    std::uint16_t mode = 0;
    std::uint64_t size = 0;
    struct statx_timestamp btime {};
    struct statx_timestamp atime {};
    struct statx_timestamp mtime {};
};

// Asks the system about entries one after the other, in the order given, and hands the answers
// over in that order. While the answers come at once, as from a local disk, each is asked when
// it is wanted, on the caller's thread. Once a few have proved slow, as on a network share where
// each is a round trip, a pool of threads asks ahead of the caller, many requests in flight, no
// more than a window's worth ahead, so that a long directory costs a round trip per pool width,
// not per entry. The pool starts narrow and widens while the caller still waits for answers and
// each widening brought answers faster: a server that answers side by side gets many requests
// at once, one that answers one at a time is not flooded with threads that only queue.
class OrderedRequests {
public:
    using Request = std::function<void(std::size_t position, EntryLook& look)>;

    // request(position, look) asks for the entry at position; it runs on any thread. Once
    // *stop (when given) is set, the pool asks nothing more.
    OrderedRequests(std::size_t count, Request request, const std::atomic<bool>* stop);
    ~OrderedRequests();
    OrderedRequests(const OrderedRequests&) = delete;
    OrderedRequests& operator=(const OrderedRequests&) = delete;

    std::size_t Position() const { return m_position; }
    bool AtEnd() const { return m_position >= m_count; }
    // Whether Next can answer without waiting: its answer is there, or answers have come at
    // once so far.
    bool NextReady();
    // The answer for the next position, which it then passes. Where the run was stopped before
    // it was asked, its error is ECANCELED.
    EntryLook Next();

    // How many threads ask at once when answers turn slow, the most they may grow to, and how
    // far they may run ahead of the caller.
    static constexpr unsigned kFirstThreads = 32;
    static constexpr unsigned kMostThreads = 256;
    static constexpr std::size_t kAhead = 4096;

    // How many threads the pool has now (0 before it starts); the caller's to ask.
    unsigned PoolWidth() const { return static_cast<unsigned>(m_threads.size()); }

private:
    void StartPool();
    void AddThreads(unsigned count);
    // Called by a caller that waits for an answer, with the lock held: widens the pool while
    // that paid, and settles its width once it stopped paying. True where it let the lock go.
    bool Widen(std::unique_lock<std::mutex>& lock);
    void Work();
    bool Stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

    const std::size_t m_count;
    const Request m_request;
    const std::atomic<bool>* const m_stop;
    // The caller's alone.
    std::size_t m_position = 0;
    unsigned m_slowAnswers = 0;
    unsigned m_roundTrips = 0;
    bool m_pooled = false;
    // The width's own record: when it was taken, the answers by then, the answers a second it
    // gave (0 for the first width), and whether it is settled.
    std::chrono::steady_clock::time_point m_widthSince;
    std::size_t m_answersAtWidth = 0;
    double m_lastRate = 0;
    bool m_settled = false;

    // Shared with the pool, under the lock: the next position a thread takes, the answers in a
    // ring of kAhead, each marked with the position it holds, and how many threads still run.
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::condition_variable m_taken;
    std::size_t m_nextAsked = 0;
    std::size_t m_answers = 0;
    std::vector<EntryLook> m_ring;
    std::vector<std::size_t> m_ringPosition;
    unsigned m_running = 0;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
};

} // namespace quillon::platform
