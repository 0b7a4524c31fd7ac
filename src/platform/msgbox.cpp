// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace quillon::platform {
namespace {

QMessageBox::Icon IconForStyle(int style) {
    // Masking with 0x70 keeps only the icon bits, so other bits of style change nothing: 17 & 0x70
    // is 16, which is vbCritical.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbExclamation:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

void MsgBox(const QString& prompt, int style, const QString& title) {
    // A handler set in the service takes the message instead, and no modal box is shown.
    if (const MsgBoxHandler& answer = MsgBoxService().Current()) {
        answer(prompt, style, title);
        return;
    }
    QMessageBox box(IconForStyle(style), title, prompt, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Blocks until the user presses OK.
    box.exec();
}

Replaceable<MsgBoxHandler>& MsgBoxService() {
    // Built on the first call and shared by every later one.
    static Replaceable<MsgBoxHandler> service;
    return service;
}

} // namespace quillon::platform
