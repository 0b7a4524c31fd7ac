// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <cstring>

namespace quillon {

// A short text (a size, a time stamp) put together on the stack and then appended to the
// listing in one piece. Each append to a QString checks its capacity and its sharing; a stamp
// made of twenty such appends cost more than the examination of the file it describes. A text
// longer than the room (long month names in a long pattern) goes on in a QString of its own.
class ShortText {
public:
    void Add(char16_t unit) {
        if (m_size < kRoom && m_spill.isNull()) {
            m_units[m_size++] = unit;
        } else {
            Spill().append(QChar(unit));
        }
    }

    void Add(QStringView piece) {
        // A null piece has no data to copy from at all.
        if (piece.isEmpty()) {
            return;
        }
        if (m_size + piece.size() <= kRoom && m_spill.isNull()) {
            std::memcpy(m_units + m_size, piece.utf16(),
                        static_cast<std::size_t>(piece.size()) * sizeof(char16_t));
            m_size += piece.size();
        } else {
            Spill().append(piece);
        }
    }

    void AppendTo(QString& out) const {
        if (m_spill.isNull()) {
            out.append(reinterpret_cast<const QChar*>(m_units), m_size);
        } else {
            out += m_spill;
        }
    }

private:
    static constexpr qsizetype kRoom = 96;

    QString& Spill() {
        if (m_spill.isNull()) {
            m_spill = QString(reinterpret_cast<const QChar*>(m_units), m_size);
            m_spill.reserve(m_size * 2 + 16);
        }
        return m_spill;
    }

    char16_t m_units[kRoom];
    qsizetype m_size = 0;
    QString m_spill;
};

} // namespace quillon
