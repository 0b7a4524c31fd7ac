// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace quillon {

// The two languages the program is written in. Others come as catalogues alone.
enum class Language { German, English };

// The catalogue name of a language: "de", "en".
QString LanguageName(Language language);

// The languages the program has a catalogue for, by catalogue name ("de", "en", ...): one
// translations/quillon_<name>.ts each.
QStringList CatalogueLanguages();

// The first of the user's languages, most wanted first, that has a catalogue among
// `available`; English when none has. "de-AT", "de_AT" and "de_AT.UTF-8" find "de".
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& available);

// The interface language of this run, by catalogue name: chosen from the system locale's list
// of languages once, at the first use, since a change of the user's language only takes effect
// at the next start.
QString InterfaceLanguage();
void SetInterfaceLanguage(Language language);
// False, and the language stays, when there is no catalogue of that name.
bool SetInterfaceLanguage(const QString& name);

// Installs the interface language's catalogue, and Qt's own translations of that language so
// that standard dialogs and message-box buttons speak it too. Returns whether Qt's own were
// found (English has none).
bool InstallTranslations(QCoreApplication& app);

// The interface texts by their numbers, which stay the values and are the message ids of the
// catalogues, so a text can be traced from its number in every language.
enum class TextId : int {
    PathHeader = 101, // before the listed directory
    Processing = 102, // status label during a listing
    SizeField = 103,  // labels of the four fields of a file line
    CreatedField = 104,
    AccessedField = 105,
    ModifiedField = 106,
    PrintedOn = 107,  // printed page header, before the date
    TextFiles = 108,  // save dialog's file type
    SaveFailed = 109, // save failure message
    SaveOf = 110,     // save failure title: 110, blank, file name, blank, 111
    SaveOfFailed = 111,
    Entries = 112,  // entry count under the file list
    NoMedium = 113, // drive that cannot be entered
    Error = 114,    // failure titles, before the number
    NoPrinter = 115,
    DriveDirectoryLabel = 116, // captions and tool tips of the main window, 116 to 135 and 139
    CopiedTextLabel = 117,
    CopyStructureTip = 118,
    FileFilterFrame = 119,
    RefreshButton = 120,
    ClearTextButton = 121,
    ToClipboardButton = 122,
    SaveTip = 123,
    PrintTip = 124,
    AboutTip = 125,
    ExitButton = 126,
    OptionsFrame = 127,
    SystemFilesOption = 128,
    HiddenFilesOption = 129,
    MarkDirectoriesOption = 130,
    PathOption = 131,
    FileSizeOption = 132,
    CreatedOption = 133,
    AccessedOption = 134,
    ModifiedOption = 135,
    Disclaimer = 136, // about window
    NoBrowser = 137,
    NoBrowserTitle = 138,
    FilesOnlyOption = 139,
};

constexpr int kFirstTextId = 101;
constexpr int kLastTextId = 139;

// The text in the interface language; a number outside 101 to 139 gives the empty text.
QString LoadResString(TextId id);
QString LoadResString(TextId id, Language language);
QString LoadResString(int id);
QString LoadResString(int id, Language language);

// Any message of the catalogues by its id (the interface texts' are their numbers), in the
// interface language or, where its catalogue lacks it, in English. Empty for an unknown id.
// Needs no application object, so a text can be had before the window's is made.
QString LoadText(const char* id);

} // namespace quillon
