#pragma once

#include <QRect>
#include <QString>

#include <span>

namespace quillon {

enum class ControlKind {
    Label,
    DriveList,
    CheckList,
    Frame,
    Container,
    CheckBox,
    PictureButton,
    Button,
    RichText,
    HiddenRichText, // never shown: the scratch copy for saving and printing
    LineEdit,
};

// One control of the main window: where it stands (twips, in its container's client area),
// its place in the focus order and its design texts.
struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* container; // nullptr: the window itself
    QRect twips;
    int tab;
    const char16_t* caption;
    const char16_t* toolTip;
};

std::span<const ControlSpec> MainWindowLayout();
const ControlSpec* FindControlSpec(const QString& name);

// Client area of the main window, in twips.
constexpr QSize kMainWindowTwips{8655, 6015};

// Whether a control of this kind takes the keyboard focus.
bool TakesFocus(const ControlSpec& entry);

} // namespace quillon
