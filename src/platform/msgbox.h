// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shared/replaceable.h"

#include <QString>

#include <functional>

class QWidget;

namespace quillon::platform {

// Message box styles: an OK button with the stop icon, the exclamation icon or no icon.
constexpr int vbOKOnly = 0;
constexpr int vbCritical = 16;
constexpr int vbExclamation = 48;

// Shows a modal message box with an OK button over the active window.
void MsgBox(const QString& prompt, int style, const QString& title);

// Tests answer message boxes instead of showing them.
using MsgBoxHandler = std::function<void(const QString& prompt, int style, const QString& title)>;
Replaceable<MsgBoxHandler>& MsgBoxService();

} // namespace quillon::platform
