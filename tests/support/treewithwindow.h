// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A temporary tree with the main window opened in it, for the tests that drive the window in a
// directory they made.

#include "app/form1.h"
#include "support/form1access.h"
#include "support/tree.h"

#include <QDir>
#include <QString>

#include <optional>

namespace quillon::testing {

// The tree (filled before the window opens), the current directory moved into it and put back
// when the test ends, and the window with the tests' door to its controls. They go in the
// reverse order: the window first, then the current directory comes back, then the tree.
class TreeWithWindow : public Tree {
public:
    TreeWithWindow() = default;

    // Makes directory the current one and opens the window there: relative to the tree, the
    // tree itself when empty, or an absolute path. False when the directory cannot be entered.
    [[nodiscard]] bool OpenWindow(const QString& directory = {}) {
        const QString path = directory.isEmpty()               ? Path()
                             : QDir::isAbsolutePath(directory) ? directory
                                                               : *this / directory;
        if (!IsValid() || !QDir::setCurrent(path)) {
            return false;
        }
        m_form.emplace();
        m_ui.emplace(*m_form);
        return true;
    }

    Form1& Form() { return *m_form; }
    const Form1Access& Ui() const { return *m_ui; }

private:
    CurrentDirectoryGuard m_guard;
    std::optional<Form1> m_form;
    std::optional<Form1Access> m_ui;
};

} // namespace quillon::testing
