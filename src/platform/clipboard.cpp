// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillon::platform {

// Only the QClipboard::Clipboard mode is emptied; the selection and find-buffer modes that Qt also
// keeps stay as they are.
void Clipboard::Clear() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

// It writes the same mode that Clear empties, so a later Clear removes this text.
void Clipboard::SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace quillon::platform
