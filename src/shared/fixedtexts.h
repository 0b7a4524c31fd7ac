// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Texts that are not interface texts: they read the same in every language. Several differ on
// purpose from what one would expect (other version numbers, another product name in a title,
// German captions in an English session); they are kept as designed, so do not "correct" them.

namespace quillon::fixed {

// The window caption before the first list is built, and the prefix of the caption after it.
inline constexpr const char* kDesignCaption = "Quillon 1.54";
inline constexpr const char* kCaptionPrefix = "Quillon 1.55 - ";

// The pop-up menu of the file list.
inline constexpr const char16_t* kMenuEdit = u"Bearbeiten";
inline constexpr const char16_t* kMenuChooseAll = u"&Alle wählen";
inline constexpr const char16_t* kMenuUnChooseAll = u"&Alle abwählen";
inline constexpr const char16_t* kMenuRefresh = u"Aktualisieren";

// The prefix of a marked sub-directory line in a listing.
inline constexpr const char* kDirectoryMark = "[ Dir ] ";

// Printed pages: the page number's prefix, the credit line (it names version 1.52) with the
// maker's name and web address for %1 and %2, and the titles of the two print failure messages.
inline constexpr const char* kPageNumberPrefix = "Seite: ";
inline constexpr const char* kCreditLine = "Printed with Quillon 1.52 - made by %1 [%2]";
inline constexpr const char* kNoPrinterTitle = "Quillon Print Control";
inline constexpr const char* kPrintErrorTitle = "Pendrel Print Control";

// The about window.
inline constexpr const char16_t* kAboutTitle = u"Über ...";
inline constexpr const char* kAboutVersion = "v1.55";
inline constexpr const char* kAboutFreeware = "Freeware";

} // namespace quillon::fixed
