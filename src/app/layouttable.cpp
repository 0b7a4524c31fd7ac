// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/layouttable_p.h"

#include <iterator>
#include <string>

namespace quillon {
namespace {

using enum ControlKind;
using enum TextId;
using O = ListingOption;

// clang-format off
constexpr ControlSpec kLayout[] = {
    // Columns: name, kind, container, left, top, width and height in twips, tab, design caption,
    // caption text, design tool tip, tool-tip text, text step, listing option, lock place.
    {"Label2",               Label,          {},         {120, 120, 2535, 255},    5, u"Laufwerk / Verzeichnis:",           DriveDirectoryLabel,   {},                              {},                2, {},                 {}},
    {"Drive1",               DriveList,      {},         {120, 360, 3855, 315},    1, {},                                   {},                    {},                              {},               {}, {},                 17},
    {"List1",                CheckList,      {},         {120, 720, 3855, 2310},   0, {},                                   {},                    {},                              {},               {}, {},                 18},
    {"lblCount",             Label,          {},         {120, 3120, 3855, 255},  10, u"",                                  {},                    {},                              {},               {}, {},                 {}},
    {"Frame1",               Frame,          {},         {120, 3360, 3855, 2535},  6, u"Optionen",                          OptionsFrame,          {},                              {},               13, {},                 {}},
    {"Picture2",             Container,      "Frame1",   {240, 225, 3495, 2265},  20, {},                                   {},                    {},                              {},               {}, {},                 {}},
    {"Check1(2)",            CheckBox,       "Picture2", {0, 0, 1575, 255},       29, u"Systemdateien",                     SystemFilesOption,     {},                              {},               14, O::SystemFiles,     3},
    {"Check1(1)",            CheckBox,       "Picture2", {0, 240, 2055, 255},     28, u"Versteckte Dateien",                HiddenFilesOption,     {},                              {},               15, O::HiddenFiles,     2},
    {"chkFilesOnly",         CheckBox,       "Picture2", {0, 480, 3495, 255},     21, u"Nur Dateinamen (ohne Verzeichnis)", FilesOnlyOption,       {},                              {},                1, O::FilesOnly,       {}},
    {"chkMarkDir",           CheckBox,       "Picture2", {0, 735, 3015, 195},     27, u"Verzeichnisse kennzeichnen",        MarkDirectoriesOption, {},                              {},               16, O::MarkDirectories, 6},
    {"chkPath",              CheckBox,       "Picture2", {0, 975, 2655, 255},     26, u"Aktuellen Pfad ausgeben",           PathOption,            {},                              {},               17, O::PathHeader,      7},
    {"chkFileLength",        CheckBox,       "Picture2", {0, 1215, 3015, 255},    25, u"Dateigröße ausgeben",               FileSizeOption,        {},                              {},               18, O::FileSize,        5},
    {"chkErstellt",          CheckBox,       "Picture2", {0, 1455, 2895, 255},    24, u"Datei erstellt (Datum)",            CreatedOption,         {},                              {},               19, O::Created,         4},
    {"chkZugriff",           CheckBox,       "Picture2", {0, 1695, 2415, 255},    23, u"Letzer Zugriff (Datum)",            AccessedOption,        {},                              {},               20, O::Accessed,        9},
    {"chkWrite",             CheckBox,       "Picture2", {0, 1935, 2775, 255},    22, u"Zuletzt geschrieben (Datum)",       ModifiedOption,        {},                              {},               21, O::Modified,        8},
    {"cmdCopy",              PictureButton,  {},         {4080, 1320, 495, 975},   3, {},                                   {},                    u"Verzeichnisstruktur kopieren", CopyStructureTip,  4, {},                 1},
    {"Label1",               Label,          {},         {4680, 120, 1335, 255},   4, u"Kopierter Text:",                   CopiedTextLabel,       {},                              {},                3, {},                 {}},
    {"txtVerzeichnisse",     RichText,       {},         {4680, 360, 3855, 2655}, 17, u"",                                  {},                    {},                              {},               {}, {},                 19},
    {"lblStatus",            Label,          {},         {4680, 3000, 3855, 255}, 16, u"",                                  {},                    {},                              {},               {}, {},                 {}},
    {"txtVerzeichnisseCopy", HiddenRichText, {},         {4560, 3000, 3855, 375}, 13, u"",                                  {},                    {},                              {},               {}, {},                 {}},
    {"Frame2",               Frame,          {},         {4680, 3360, 3855, 735}, 11, u"Dateifilter",                       FileFilterFrame,       {},                              {},                5, {},                 {}},
    {"Text1",                LineEdit,       "Frame2",   {120, 240, 1695, 360},   12, u"*.*",                               {},                    {},                              {},               {}, {},                 10},
    {"Picture1",             Container,      "Frame2",   {1920, 120, 1815, 495},  18, {},                                   {},                    {},                              {},               {}, {},                 {}},
    {"Command2",             Button,         "Picture1", {120, 120, 1695, 375},   19, u"Aktualisieren",                     RefreshButton,         {},                              {},                6, {},                 11},
    {"cmdClear",             Button,         {},         {4680, 4200, 3855, 375},  8, u"Text löschen",                      ClearTextButton,       {},                              {},                7, {},                 12},
    {"cmdToClipboard",       Button,         {},         {4680, 4800, 2895, 375},  7, u"Inhalt zum Clipboard",              ToClipboardButton,     {},                              {},                8, {},                 13},
    {"cmdSave",              PictureButton,  {},         {7680, 4800, 375, 375},  14, {},                                   {},                    u"Text speichern",               SaveTip,           9, {},                 14},
    {"cmdPrint",             PictureButton,  {},         {8160, 4800, 375, 375},  15, {},                                   {},                    u"Drucken",                      PrintTip,         10, {},                 15},
    {"cmdAbout",             Button,         {},         {4680, 5520, 735, 375},   9, u"&?",                                {},                    u"Über ...",                     AboutTip,         11, {},                 16},
    {"Command1",             Button,         {},         {5520, 5520, 2985, 375},  2, u"Programm be&enden",                 ExitButton,            {},                              {},               12, {},                 20},
};
// clang-format on

constexpr bool Same(const char* a, const char* b) {
    // Comparing length(a)+1 characters takes in a's terminating null, so a name that is only a
    // prefix of the other does not match. "Frame1" and "Frame10", for instance, differ at that
    // null. The function is constexpr, so the checks below can call it at compile time.
    return std::char_traits<char>::compare(a, b, std::char_traits<char>::length(a) + 1) == 0;
}

// The places a column gives out run from 1 without a gap or a repeat, in any order of rows.
template <typename Place> constexpr bool Consecutive(Place place) {
    // A place of 0, which is how {} is stored, means "none" and is not counted. Given places 2, 1
    // and 3, count is 3 and each of 1 to 3 is found once, so the result is true. Places 1, 1 and 3
    // fail at wanted 1, which is found twice. Places 1 and 3 fail at wanted 2, which is found
    // nowhere.
    int count = 0;
    for (const ControlSpec& entry : kLayout) {
        count += place(entry) > 0 ? 1 : 0;
    }
    for (int wanted = 1; wanted <= count; ++wanted) {
        int found = 0;
        for (const ControlSpec& entry : kLayout) {
            found += place(entry) == wanted ? 1 : 0;
        }
        if (found != 1) {
            return false;
        }
    }
    return true;
}

// Each listing option has one check box, and only check boxes stand for options.
constexpr bool OneBoxPerOption() {
    // An entry with no option holds an empty optional, which compares unequal to every row's
    // option, so only entries with an option count as boxes.
    for (const ListingOptionRow& row : kListingOptions) {
        int boxes = 0;
        for (const ControlSpec& entry : kLayout) {
            boxes += entry.option == row.option ? 1 : 0;
        }
        if (boxes != 1) {
            return false;
        }
    }
    // The second pass runs over the layout rather than the option table, so it also catches an
    // option given to a control that is not a check box.
    for (const ControlSpec& entry : kLayout) {
        if (entry.option) {
            // An option missing from the options table stops the build here.
            static_cast<void>(OptionRow(*entry.option));
            if (entry.kind != CheckBox) {
                return false;
            }
        }
    }
    return true;
}

// A container stands before what it holds, and a control with a text step has a text to set.
constexpr bool ContainersFirstAndTextsWithSteps() {
    // Only entries before this one are searched. A container listed after the control it holds, or
    // a misspelled container name, fails the check. "Check1(2)" passes because "Picture2" stands
    // earlier, and "Picture2" passes because "Frame1" stands earlier still.
    for (std::size_t i = 0; i < std::size(kLayout); ++i) {
        const ControlSpec& entry = kLayout[i];
        if (entry.container) {
            bool before = false;
            for (std::size_t j = 0; j < i; ++j) {
                before = before || Same(kLayout[j].name, entry.container);
            }
            if (!before) {
                return false;
            }
        }
        // A step must be given exactly when there is an interface text to apply. "Label2" has
        // DriveDirectoryLabel and step 2, "cmdCopy" has only a tool-tip text and step 4, and
        // "lblCount" has neither a text nor a step.
        if ((entry.textStep > 0) != (entry.captionText || entry.toolTipText)) {
            return false;
        }
    }
    return true;
}

// These checks run while compiling, and a false result stops the build with the message shown. The
// table therefore cannot reach the window in a state that breaks these rules.
static_assert(OneBoxPerOption(), "every listing option needs exactly one check box");
// The layout rows carry text steps 1 to 21. A new row that takes a step must take 22, or the steps
// of the other rows must be shifted to close the gap.
static_assert(Consecutive([](const ControlSpec& entry) { return entry.textStep; }),
              "text steps must run 1, 2, 3 ... without gaps or repeats");
// The layout rows carry lock places 1 to 20, and a row with no lock place stores 0, as
// "chkFilesOnly" does. The same rule as for text steps holds when adding a row.
static_assert(Consecutive([](const ControlSpec& entry) { return entry.lockPlace; }),
              "lock places must run 1, 2, 3 ... without gaps or repeats");
static_assert(ContainersFirstAndTextsWithSteps(),
              "a container comes before its controls; a text to set needs its step");

} // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run
// and the caller needs no copy.
std::span<const ControlSpec> MainWindowLayout() {
    return kLayout;
}

// Labels, frames, containers and the hidden scratch text are passed over by the focus. Any other
// kind takes the focus, including kinds added to the enum later unless they are listed here.
bool TakesFocus(const ControlSpec& entry) {
    switch (entry.kind) {
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::Container:
    case ControlKind::HiddenRichText:
        return false;
    default:
        return true;
    }
}

} // namespace quillon
