// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quillon::platform {

// A browser window on a web page, sized and placed in pixels. A browser on Linux takes its
// window size and position only on its command line, so the object collects its settings and
// starts the browser when it is let go, through the launcher; the browser then runs on its own.
class WebBrowser {
public:
    // The user's browser: the first program of the BROWSER variable (a colon-separated list)
    // that can be found, else xdg-open; programs are looked up as FindProgram does. An entry
    // holding "%s" is a command line: its first word is the program, the other words are its
    // arguments, with the address for "%s" (within one argument, never through a shell) and
    // "%" for "%%". Any other entry names the program alone, which gets the address last and the
    // window's size and position where its family takes them. No browser to be found gives no
    // object.
    static std::unique_ptr<WebBrowser> Create();

    // Starts the browser when it was made visible and sent to an address. A browser that fails
    // to start is not reported.
    ~WebBrowser();

    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    void SetVisible(bool visible) { m_visible = visible; }
    void Navigate(const QString& url) { m_url = url; }

    // Pixels; 0 until set. A browser that was given no size or position keeps its own.
    int Width() const { return m_width.value_or(0); }
    void SetWidth(int width) { m_width = width; }
    int Height() const { return m_height.value_or(0); }
    void SetHeight(int height) { m_height = height; }
    int Top() const { return m_top.value_or(0); }
    void SetTop(int top) { m_top = top; }
    int Left() const { return m_left.value_or(0); }
    void SetLeft(int left) { m_left = left; }

    // The program and its arguments as the browser would be started now.
    const QString& Program() const { return m_program; }
    QStringList Arguments() const;

private:
    WebBrowser(QString program, std::optional<QStringList> commandLine)
        : m_program(std::move(program)), m_commandLine(std::move(commandLine)) {}

    QString m_program;
    // The arguments of a BROWSER command line, "%s" and "%%" still in them.
    std::optional<QStringList> m_commandLine;
    QString m_url;
    bool m_visible = false;
    std::optional<int> m_width;
    std::optional<int> m_height;
    std::optional<int> m_top;
    std::optional<int> m_left;
};

} // namespace quillon::platform
