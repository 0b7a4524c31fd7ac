// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <cstring>
#include <iterator>
#include <vector>

class QScreen;

namespace quillon {

// Window layouts are given in twips (1/1440 inch); 15 twips make one pixel at 96 DPI. Each
// length is converted on its own through the screen's logical DPI and rounded to whole pixels.
int TwipsToPixels(int twips, qreal logicalDpi);
QRect TwipsToPixels(const QRect& twips, qreal dpiX, qreal dpiY);

// Twips to pixels at the logical DPI of one screen; 96 DPI when there is none.
class TwipsScale {
public:
    explicit TwipsScale(const QScreen* screen);
    QSize ToPixels(const QSize& twips) const;
    QRect ToPixels(const QRect& twips) const;

private:
    qreal m_dpiX = 96.0;
    qreal m_dpiY = 96.0;
};

// Builds the controls of a window laid out in twips. Each row of the table names its control
// (name), may name its container (container: a row before it; none or nullptr for the window
// itself) and gives its place in the container's client area (twips). make(row, parent) creates
// the row's control in its container and returns it. Each control gets its row's name as its
// object name and its place at the DPI of the window's screen; the window gets its fixed client
// size. Returns the controls in the order of the rows.
template <typename Window, typename Rows, typename Make>
auto BuildFromTwips(Window& window, const QSize& clientTwips, const Rows& rows, Make make) {
    using Control = decltype(make(*std::begin(rows), nullptr));
    const TwipsScale scale(window.screen());
    window.setFixedSize(scale.ToPixels(clientTwips));
    std::vector<Control> controls;
    controls.reserve(std::size(rows));
    for (const auto& row : rows) {
        Control parent = &window;
        if constexpr (requires { row.container; }) {
            for (std::size_t i = 0; row.container && i < controls.size(); ++i) {
                if (std::strcmp(rows[i].name, row.container) == 0) {
                    parent = controls[i];
                }
            }
        }
        Control control = make(row, parent);
        control->setObjectName(QLatin1String(row.name));
        control->setGeometry(scale.ToPixels(row.twips));
        controls.push_back(control);
    }
    return controls;
}

// The control of that object name among those BuildFromTwips made, as a T; nullptr if there is
// none or it is no T.
template <typename T, typename Controls>
T* NamedControl(const Controls& controls, const char* name) {
    for (const auto& control : controls) {
        if (control->objectName() == QLatin1String(name)) {
            return qobject_cast<T*>(control);
        }
    }
    return nullptr;
}

} // namespace quillon
