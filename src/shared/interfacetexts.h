#pragma once

#include <QString>

class QCoreApplication;
#include <QStringList>

namespace quillon {

enum class Language { German, English };

// German for a German interface, English for every other language.
Language LanguageFromUiLanguages(const QStringList& uiLanguages);

// The interface language of this run: taken from the system locale once at start-up, since a
// change of the user's language only takes effect at the next start.
Language InterfaceLanguage();
void SetInterfaceLanguage(Language language);

// The interface texts by their numbers, which stay the values so a text can be traced from its
// number in either language's table.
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

// Loads Qt's own translations for the interface language, so that standard dialogs and
// message-box buttons speak it too. Returns whether a translation was installed.
bool InstallQtTranslations(QCoreApplication& app);

// The text in the interface language; a number outside 101 to 139 gives the empty text.
QString LoadResString(TextId id);
QString LoadResString(TextId id, Language language);
QString LoadResString(int id);
QString LoadResString(int id, Language language);

} // namespace quillon
