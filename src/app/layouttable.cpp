#include "app/layouttable.h"

#include <array>

namespace quillon {
namespace {

using K = ControlKind;

// Containers come before what they hold, so the window can be built in one pass.
constexpr std::array kLayout{
    ControlSpec{
        "Label2", K::Label, nullptr, {120, 120, 2535, 255}, 5, u"Laufwerk / Verzeichnis:", nullptr},
    ControlSpec{"Drive1", K::DriveList, nullptr, {120, 360, 3855, 315}, 1, nullptr, nullptr},
    ControlSpec{"List1", K::CheckList, nullptr, {120, 720, 3855, 2310}, 0, nullptr, nullptr},
    ControlSpec{"lblCount", K::Label, nullptr, {120, 3120, 3855, 255}, 10, u"", nullptr},
    ControlSpec{"Frame1", K::Frame, nullptr, {120, 3360, 3855, 2535}, 6, u"Optionen", nullptr},
    ControlSpec{"Picture2", K::Container, "Frame1", {240, 225, 3495, 2265}, 20, nullptr, nullptr},
    ControlSpec{
        "Check1(2)", K::CheckBox, "Picture2", {0, 0, 1575, 255}, 29, u"Systemdateien", nullptr},
    ControlSpec{"Check1(1)",
                K::CheckBox,
                "Picture2",
                {0, 240, 2055, 255},
                28,
                u"Versteckte Dateien",
                nullptr},
    ControlSpec{"chkFilesOnly",
                K::CheckBox,
                "Picture2",
                {0, 480, 3495, 255},
                21,
                u"Nur Dateinamen (ohne Verzeichnis)",
                nullptr},
    ControlSpec{"chkMarkDir",
                K::CheckBox,
                "Picture2",
                {0, 735, 3015, 195},
                27,
                u"Verzeichnisse kennzeichnen",
                nullptr},
    ControlSpec{"chkPath",
                K::CheckBox,
                "Picture2",
                {0, 975, 2655, 255},
                26,
                u"Aktuellen Pfad ausgeben",
                nullptr},
    ControlSpec{"chkFileLength",
                K::CheckBox,
                "Picture2",
                {0, 1215, 3015, 255},
                25,
                u"Dateigröße ausgeben",
                nullptr},
    ControlSpec{"chkErstellt",
                K::CheckBox,
                "Picture2",
                {0, 1455, 2895, 255},
                24,
                u"Datei erstellt (Datum)",
                nullptr},
    ControlSpec{"chkZugriff",
                K::CheckBox,
                "Picture2",
                {0, 1695, 2415, 255},
                23,
                u"Letzer Zugriff (Datum)",
                nullptr},
    ControlSpec{"chkWrite",
                K::CheckBox,
                "Picture2",
                {0, 1935, 2775, 255},
                22,
                u"Zuletzt geschrieben (Datum)",
                nullptr},
    ControlSpec{"cmdCopy",
                K::PictureButton,
                nullptr,
                {4080, 1320, 495, 975},
                3,
                nullptr,
                u"Verzeichnisstruktur kopieren"},
    ControlSpec{
        "Label1", K::Label, nullptr, {4680, 120, 1335, 255}, 4, u"Kopierter Text:", nullptr},
    ControlSpec{
        "txtVerzeichnisse", K::RichText, nullptr, {4680, 360, 3855, 2655}, 17, u"", nullptr},
    ControlSpec{"lblStatus", K::Label, nullptr, {4680, 3000, 3855, 255}, 16, u"", nullptr},
    ControlSpec{"txtVerzeichnisseCopy",
                K::HiddenRichText,
                nullptr,
                {4560, 3000, 3855, 375},
                13,
                u"",
                nullptr},
    ControlSpec{"Frame2", K::Frame, nullptr, {4680, 3360, 3855, 735}, 11, u"Dateifilter", nullptr},
    ControlSpec{"Text1", K::LineEdit, "Frame2", {120, 240, 1695, 360}, 12, u"*.*", nullptr},
    ControlSpec{"Picture1", K::Container, "Frame2", {1920, 120, 1815, 495}, 18, nullptr, nullptr},
    ControlSpec{
        "Command2", K::Button, "Picture1", {120, 120, 1695, 375}, 19, u"Aktualisieren", nullptr},
    ControlSpec{
        "cmdClear", K::Button, nullptr, {4680, 4200, 3855, 375}, 8, u"Text löschen", nullptr},
    ControlSpec{"cmdToClipboard",
                K::Button,
                nullptr,
                {4680, 4800, 2895, 375},
                7,
                u"Inhalt zum Clipboard",
                nullptr},
    ControlSpec{"cmdSave",
                K::PictureButton,
                nullptr,
                {7680, 4800, 375, 375},
                14,
                nullptr,
                u"Text speichern"},
    ControlSpec{
        "cmdPrint", K::PictureButton, nullptr, {8160, 4800, 375, 375}, 15, nullptr, u"Drucken"},
    ControlSpec{"cmdAbout", K::Button, nullptr, {4680, 5520, 735, 375}, 9, u"&?", u"Über ..."},
    ControlSpec{
        "Command1", K::Button, nullptr, {5520, 5520, 2985, 375}, 2, u"Programm be&enden", nullptr},
};

} // namespace

std::span<const ControlSpec> MainWindowLayout() {
    return kLayout;
}

const ControlSpec* FindControlSpec(const QString& name) {
    for (const ControlSpec& entry : kLayout) {
        if (name == QLatin1String(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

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
