// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <utility>

namespace quillon {

// One point through which the program reaches a service that tests put their own in place of:
// message boxes, starting programs, the mount table, the save and printer dialogs, the pane's
// events for assistive tools. The README lists every such point ("What a test can replace").
//
// Service is a callable or a pointer, empty (or null) while the program's own service is used.
// A test replaces it for a scope, and the one before comes back when the scope ends, also when
// the test fails half-way:
//     const auto answered = platform::MsgBoxService().Replace(recorder);
// Scopes end in the reverse order of their start (a std::optional<Scope> holds one that a test
// fixture starts in init() and ends in cleanup()).
template <class Service> class Replaceable {
public:
    class [[nodiscard]] Scope {
    public:
        Scope(Scope&& other) noexcept
            : m_point(std::exchange(other.m_point, nullptr)),
              m_previous(std::move(other.m_previous)) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;
        ~Scope() {
            if (m_point != nullptr) {
                m_point->m_current = std::move(m_previous);
            }
        }

    private:
        friend class Replaceable;
        Scope(Replaceable& point, Service replacement)
            : m_point(&point), m_previous(std::exchange(point.m_current, std::move(replacement))) {}

        Replaceable* m_point;
        Service m_previous;
    };

    // The replacement in place; empty while the program's own service is used.
    const Service& Current() const { return m_current; }

    Scope Replace(Service replacement) { return Scope(*this, std::move(replacement)); }

private:
    Service m_current{};
};

} // namespace quillon
