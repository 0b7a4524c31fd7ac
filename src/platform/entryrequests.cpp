// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/entryrequests.h"

#include <cerrno>
#include <chrono>
#include <limits>

namespace quillon::platform {
namespace {

// An answer this slow did not come from the page cache: a disk or a server was asked. A few in
// a row, never one alone, which a busy machine's scheduler can make of any request.
constexpr std::chrono::microseconds kSlowAnswer{50};
constexpr unsigned kSlowAnswersToPool = 4;
// An answer of a millisecond is a round trip to a server or a seek of a disk, never the page
// cache: two in a row are enough.
constexpr std::chrono::microseconds kRoundTrip{1000};
constexpr unsigned kRoundTripsToPool = 2;
// How often a waiting side looks at the stop of its own accord: it is set without a word.
constexpr std::chrono::milliseconds kStopLook{10};
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// A wider pool is kept widening only where it answered this much faster than the one before:
// twice the threads against a server that serves side by side give about twice the answers.
constexpr double kWorthWidening = 1.25;

} // namespace

OrderedRequests::OrderedRequests(std::size_t count, Request request, const std::atomic<bool>* stop)
    : m_count(count), m_request(std::move(request)), m_stop(stop) {}

OrderedRequests::~OrderedRequests() {
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_taken.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

bool OrderedRequests::NextReady() {
    if (AtEnd()) {
        return true;
    }
    if (!m_pooled) {
        return m_slowAnswers == 0;
    }
    const std::lock_guard lock(m_mutex);
    return m_ringPosition[m_position % kAhead] == m_position;
}

EntryLook OrderedRequests::Next() {
    EntryLook look;
    if (!m_pooled) {
        if (Stopped()) {
            look.error = ECANCELED;
            ++m_position;
            return look;
        }
        const auto start = std::chrono::steady_clock::now();
        m_request(m_position, look);
        const auto took = std::chrono::steady_clock::now() - start;
        m_slowAnswers = took >= kSlowAnswer ? m_slowAnswers + 1 : 0;
        m_roundTrips = took >= kRoundTrip ? m_roundTrips + 1 : 0;
        ++m_position;
        if ((m_slowAnswers >= kSlowAnswersToPool || m_roundTrips >= kRoundTripsToPool) &&
            !AtEnd()) {
            StartPool();
        }
        return look;
    }
    const std::size_t slot = m_position % kAhead;
    {
        std::unique_lock lock(m_mutex);
        while (m_ringPosition[slot] != m_position && m_running > 0) {
            // An answer that came while the lock was let go is looked at before any wait.
            if (!Widen(lock)) {
                m_answered.wait_for(lock, kStopLook);
            }
        }
        if (m_ringPosition[slot] == m_position) {
            look = m_ring[slot];
        } else {
            // The pool ended before it came to this one: the run was stopped.
            look.error = ECANCELED;
        }
        ++m_position;
    }
    m_taken.notify_all();
    return look;
}

void OrderedRequests::StartPool() {
    m_pooled = true;
    m_ring.resize(kAhead);
    m_ringPosition.assign(kAhead, kNone);
    m_nextAsked = m_position;
    m_threads.reserve(kMostThreads);
    m_widthSince = std::chrono::steady_clock::now();
    const auto threads =
        static_cast<unsigned>(std::min<std::size_t>(kFirstThreads, m_count - m_position));
    {
        const std::lock_guard lock(m_mutex);
        m_running = threads;
    }
    AddThreads(threads);
}

// Only the caller's thread adds threads, so only it touches m_threads; they are counted in
// m_running before they start.
void OrderedRequests::AddThreads(unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        m_threads.emplace_back([this] { Work(); });
    }
}

bool OrderedRequests::Widen(std::unique_lock<std::mutex>& lock) {
    const auto width = static_cast<unsigned>(m_threads.size());
    if (m_settled || Stopped() || width >= kMostThreads || m_nextAsked >= m_count) {
        return false;
    }
    // A width is judged on a round of answers at least, each thread's own round trip.
    const std::size_t answered = m_answers - m_answersAtWidth;
    if (answered < width) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - m_widthSince).count();
    const double rate = static_cast<double>(answered) / std::max(seconds, 1e-9);
    if (m_lastRate > 0 && rate < m_lastRate * kWorthWidening) {
        // The last widening brought nothing: the server answers no faster for more at once.
        m_settled = true;
        return false;
    }
    m_lastRate = rate;
    m_widthSince = now;
    m_answersAtWidth = m_answers;
    const std::size_t unasked = m_count - m_nextAsked;
    const auto more =
        static_cast<unsigned>(std::min<std::size_t>({width, kMostThreads - width, unasked}));
    m_running += more;
    // Started without the lock, so the threads at work hand their answers over meanwhile.
    lock.unlock();
    AddThreads(more);
    lock.lock();
    return true;
}

void OrderedRequests::Work() {
    for (;;) {
        std::size_t position = 0;
        {
            std::unique_lock lock(m_mutex);
            // No further ahead of the caller than the ring holds.
            while (!m_closing && !Stopped() && m_nextAsked < m_count &&
                   m_nextAsked >= m_position + kAhead) {
                m_taken.wait_for(lock, kStopLook);
            }
            if (m_closing || Stopped() || m_nextAsked >= m_count) {
                break;
            }
            position = m_nextAsked++;
        }
        EntryLook look;
        m_request(position, look);
        {
            const std::lock_guard lock(m_mutex);
            m_ring[position % kAhead] = look;
            m_ringPosition[position % kAhead] = position;
            ++m_answers;
        }
        m_answered.notify_one();
    }
    {
        const std::lock_guard lock(m_mutex);
        --m_running;
    }
    m_answered.notify_one();
}

} // namespace quillon::platform
