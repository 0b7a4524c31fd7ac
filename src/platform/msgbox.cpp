#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace quillon::platform {
namespace {

MsgBoxHandler& Handler() {
    static MsgBoxHandler handler;
    return handler;
}

QMessageBox::Icon IconForStyle(int style) {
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
    if (Handler()) {
        Handler()(prompt, style, title);
        return;
    }
    QMessageBox box(IconForStyle(style), title, prompt, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void SetMsgBoxHandler(MsgBoxHandler handler) {
    Handler() = std::move(handler);
}

} // namespace quillon::platform
