// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/listingoptions.h"
#include "shared/interfacetexts.h"

#include <QRect>

#include <optional>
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

// One control of the main window and everything the window does with it that differs from
// control to control. A value left empty ({}) means none: no container (the window itself), no
// text, no option, no place.
struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* container;
    QRect twips; // in the container's client area
    int tab;     // place in the focus order, from 0
    // The design caption and tool tip, each with the interface text that replaces it at load,
    // and the step of the load that applies them (from 1).
    const char16_t* caption;
    std::optional<TextId> captionText;
    const char16_t* toolTip;
    std::optional<TextId> toolTipText;
    int textStep;
    // The listing option a check box stands for.
    std::optional<ListingOption> option;
    // Place in the control lock that keeps the user off during a listing run (from 1).
    int lockPlace;
};

// Containers come before what they hold, so the window can be built in one pass.
std::span<const ControlSpec> MainWindowLayout();

// Client area of the main window, in twips.
constexpr QSize kMainWindowTwips{8655, 6015};

// Whether a control of this kind takes the keyboard focus.
bool TakesFocus(const ControlSpec& entry);

} // namespace quillon
