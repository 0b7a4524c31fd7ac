<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="101">
        <source>Directory:</source>
        <extracomment>Path header of a listing: this text, a blank, the directory.</extracomment>
        <translation>Verzeichnis:</translation>
    </message>
    <message id="102">
        <source>Processing:</source>
        <extracomment>Status line while a listing runs: this text, a blank, the entry's name.</extracomment>
        <translation>Bearbeite:</translation>
    </message>
    <message id="103">
        <source>[ Length:</source>
        <extracomment>Size field of a file line; the listing adds a blank and the size after it. Ends in a blank.</extracomment>
        <translation>[ Länge: </translation>
    </message>
    <message id="104">
        <source>[ Created:</source>
        <extracomment>Creation-date field of a file line; the listing adds a blank and the date.</extracomment>
        <translation>[ Erstellt:</translation>
    </message>
    <message id="105">
        <source>[ Last accessed:</source>
        <extracomment>Last-access-date field of a file line; the listing adds a blank and the date.</extracomment>
        <translation>[ Letzter Zugriff:</translation>
    </message>
    <message id="106">
        <source>[ Last modified:</source>
        <extracomment>Last-write-date field of a file line; the listing adds a blank and the date.</extracomment>
        <translation>[ Zuletzt Geschrieben:</translation>
    </message>
    <message id="107">
        <source>Printed on</source>
        <extracomment>Header of printed pages: this text, a blank, the date. Ends in a blank.</extracomment>
        <translation>Ausdruck vom </translation>
    </message>
    <message id="108">
        <source>Textfiles</source>
        <extracomment>Name of the file type in the save dialog, before &quot; (*.txt)&quot;.</extracomment>
        <translation>Textdateien</translation>
    </message>
    <message id="109">
        <source>Error occured while saving:</source>
        <extracomment>Save failure message, before the failure's number and description.</extracomment>
        <translation>Fehler beim Speichern der Datei aufgetreten:</translation>
    </message>
    <message id="110">
        <source>Saving of</source>
        <extracomment>Save failure title: this text, a blank, the file name, a blank, text 111.</extracomment>
        <translation>Speichern von</translation>
    </message>
    <message id="111">
        <source>failed!</source>
        <extracomment>End of the save failure title (see 110).</extracomment>
        <translation>fehlgeschlagen!</translation>
    </message>
    <message id="112">
        <source>[ Entries:</source>
        <extracomment>Entry count under the file list: this text, a blank, the number, &quot; ]&quot;.</extracomment>
        <translation>[ Einträge:</translation>
    </message>
    <message id="113">
        <source>No media in selected drive</source>
        <extracomment>Message for a drive that cannot be entered.</extracomment>
        <translation>Kein Datenträger in Laufwerk</translation>
    </message>
    <message id="114">
        <source>Error:</source>
        <extracomment>Failure titles: this text, a blank, the failure number.</extracomment>
        <translation>Fehler:</translation>
    </message>
    <message id="115">
        <source>Error: No printer installed!</source>
        <extracomment>Message when printing finds no printer.</extracomment>
        <translation>Fehler: Kein Drucker installiert!</translation>
    </message>
    <message id="116">
        <source>Drive / Directory:</source>
        <extracomment>Caption over the drive box.</extracomment>
        <translation>Laufwerk / Verzeichnis:</translation>
    </message>
    <message id="117">
        <source>Copied text:</source>
        <extracomment>Caption over the text pane.</extracomment>
        <translation>Kopierter Text:</translation>
    </message>
    <message id="118">
        <source>Copy file structure</source>
        <extracomment>Tool tip of the copy button.</extracomment>
        <translation>Verzeichnisstruktur kopieren</translation>
    </message>
    <message id="119">
        <source>Filefilter</source>
        <extracomment>Caption of the file filter frame.</extracomment>
        <translation>Dateifilter</translation>
    </message>
    <message id="120">
        <source>Refresh</source>
        <extracomment>Caption of the file filter's refresh button.</extracomment>
        <translation>Aktualisieren</translation>
    </message>
    <message id="121">
        <source>Clear text</source>
        <extracomment>Caption of the clear button.</extracomment>
        <translation>Text löschen</translation>
    </message>
    <message id="122">
        <source>Content to clipboard</source>
        <extracomment>Caption of the clipboard button.</extracomment>
        <translation>Inhalt zum Clipboard</translation>
    </message>
    <message id="123">
        <source>Save text to file</source>
        <extracomment>Tool tip of the save button.</extracomment>
        <translation>Text in Datei speichern</translation>
    </message>
    <message id="124">
        <source>Print</source>
        <extracomment>Tool tip of the print button.</extracomment>
        <translation>Drucken</translation>
    </message>
    <message id="125">
        <source>About ...</source>
        <extracomment>Tool tip of the about button.</extracomment>
        <translation>Über ...</translation>
    </message>
    <message id="126">
        <source>Exit program</source>
        <extracomment>Caption of the exit button.</extracomment>
        <translation>Programm beenden</translation>
    </message>
    <message id="127">
        <source>Options</source>
        <extracomment>Caption of the options frame.</extracomment>
        <translation>Optionen</translation>
    </message>
    <message id="128">
        <source>Systemfiles</source>
        <extracomment>Check box: list system files.</extracomment>
        <translation>Systemdateien</translation>
    </message>
    <message id="129">
        <source>Hidden files</source>
        <extracomment>Check box: list hidden files.</extracomment>
        <translation>Versteckte Dateien</translation>
    </message>
    <message id="130">
        <source>Label directories</source>
        <extracomment>Check box: mark sub-directory lines.</extracomment>
        <translation>Verzeichnisse kennzeichnen</translation>
    </message>
    <message id="131">
        <source>Display current path </source>
        <extracomment>Check box: write the path header.</extracomment>
        <translation>Aktuellen Pfad ausgeben</translation>
    </message>
    <message id="132">
        <source>Display file size</source>
        <extracomment>Check box: write each file's size.</extracomment>
        <translation>Dateigröße ausgeben</translation>
    </message>
    <message id="133">
        <source>File created (date)</source>
        <extracomment>Check box: write each file's creation date.</extracomment>
        <translation>Datei erstellt (Datum)</translation>
    </message>
    <message id="134">
        <source>Last accessed (date)</source>
        <extracomment>Check box: write each file's last-access date.</extracomment>
        <translation>Letzter Zugriff (Datum)</translation>
    </message>
    <message id="135">
        <source>Last modified (date)</source>
        <extracomment>Check box: write each file's last-write date.</extracomment>
        <translation>Zuletzt geschrieben (Datum)</translation>
    </message>
    <message id="136">
        <source>You use this program at your own risk. The maker's general licence conditions for free software apply.</source>
        <extracomment>Disclaimer in the about window: use at one's own risk; the maker's licence conditions for free software apply. Keep it to three lines of its label.</extracomment>
        <translation>Auf eigene Gefahr. Es gelten die allgemeinen Lizenzbedingungen des Herstellers für freie Software.</translation>
    </message>
    <message id="137">
        <source>This feature is only available with MS IE 4.0x or higher!</source>
        <extracomment>Message when no web browser can be started for the maker's page.</extracomment>
        <translation>Dieses Feature benötigt einen MS IE 4.x oder neuer!</translation>
    </message>
    <message id="138">
        <source>Error</source>
        <extracomment>Title of that message.</extracomment>
        <translation>Fehler</translation>
    </message>
    <message id="139">
        <source>Only filename (without folder)</source>
        <extracomment>Check box: write file names without their directory.</extracomment>
        <translation>Nur Dateinamen (ohne Verzeichnis)</translation>
    </message>
    <message id="desktop.genericname">
        <source>Directory Listing</source>
        <extracomment>Desktop menu entry: the kind of program.</extracomment>
        <translation>Verzeichnisliste</translation>
    </message>
    <message id="desktop.comment">
        <source>Turn the contents of a directory into a plain-text listing</source>
        <extracomment>Desktop menu entry and software centre: what the program does, in one line.</extracomment>
        <translation>Den Inhalt eines Verzeichnisses als einfache Textliste ausgeben</translation>
    </message>
    <message id="desktop.keywords">
        <source>directory;folder;files;listing;list;text;print;</source>
        <extracomment>Desktop menu entry: search words, each followed by a semicolon.</extracomment>
        <translation>Verzeichnis;Ordner;Dateien;Liste;Verzeichnisliste;Text;Drucken;</translation>
    </message>
    <message id="desktop.listfolder">
        <source>List with Quillon</source>
        <extracomment>File managers' context menu on a folder: opens the folder in Quillon.</extracomment>
        <translation>Mit Quillon auflisten</translation>
    </message>
    <message id="desktop.listfolder.comment">
        <source>Open the folder in Quillon to list what it holds</source>
        <extracomment>Tool tip of that context menu entry.</extracomment>
        <translation>Den Ordner in Quillon öffnen, um seinen Inhalt aufzulisten</translation>
    </message>
    <message id="metainfo.description.1">
        <source>Quillon lists what a directory holds as plain text. Walk to a directory in the check-box file list, choose the entries you want and press one button: sub-directories, then files, with optional sizes, time stamps and a path header, are appended to the text pane.</source>
        <extracomment>Software centre: first paragraph of the description.</extracomment>
        <translation>Quillon gibt aus, was ein Verzeichnis enthält, als einfachen Text. Wählen Sie in der Dateiliste mit Kontrollkästchen ein Verzeichnis und die gewünschten Einträge, und ein Knopfdruck hängt Unterverzeichnisse, dann Dateien, wahlweise mit Größe, Zeitstempeln und Pfadangabe, an das Textfeld an.</translation>
    </message>
    <message id="metainfo.description.2">
        <source>Collect several listings, then copy them to the clipboard, save them to a file or print them with page header and footer. The interface speaks English or German, after the desktop's language.</source>
        <extracomment>Software centre: second paragraph of the description.</extracomment>
        <translation>Sammeln Sie mehrere Listen und kopieren Sie sie in die Zwischenablage, speichern Sie sie in einer Datei oder drucken Sie sie mit Kopf- und Fußzeile. Die Oberfläche spricht Deutsch oder Englisch, nach der Sprache der Arbeitsumgebung.</translation>
    </message>
    <message id="metainfo.keyword.directory">
        <source>directory</source>
        <extracomment>Software centre: a search word.</extracomment>
        <translation>Verzeichnis</translation>
    </message>
    <message id="metainfo.keyword.listing">
        <source>listing</source>
        <extracomment>Software centre: a search word.</extracomment>
        <translation>Dateiliste</translation>
    </message>
    <message id="metainfo.keyword.files">
        <source>files</source>
        <extracomment>Software centre: a search word.</extracomment>
        <translation>Dateien</translation>
    </message>
    <message id="metainfo.screenshot">
        <source>The main window with a listing</source>
        <extracomment>Software centre: caption of the screenshot.</extracomment>
        <translation>Das Hauptfenster mit einer Liste</translation>
    </message>
    <message id="metainfo.release.1.55">
        <source>The first release of this Quillon for Linux desktops: listings with optional sizes, dates and path header, copied, saved or printed; listings without a window from the command line with --listing and --pdf; German and English after the desktop's language.</source>
        <extracomment>Software centre: what version 1.55 brings.</extracomment>
        <translation>Die erste Ausgabe dieses Quillon für Linux-Arbeitsumgebungen: Listen mit wahlweise Größe, Datum und Pfadangabe, kopiert, gespeichert oder gedruckt; Listen ohne Fenster von der Befehlszeile mit --listing und --pdf; Deutsch und Englisch nach der Sprache der Arbeitsumgebung.</translation>
    </message>
    <message id="print.nopages">
        <source>None of the chosen pages is in the document; its last page is %1.</source>
        <extracomment>Print failure message, after "Error: 5. ": the page range chosen in the printer dialog holds none of the document's pages. %1 is the number of the document's last page.</extracomment>
        <translation>Keine der gewählten Seiten ist im Dokument; seine letzte Seite ist %1.</translation>
    </message>
    <message id="print.cannotwrite">
        <source>The file “%1” cannot be written: %2</source>
        <extracomment>Print failure message, after "Error: " and the failure number: the PDF file chosen in the printer dialog cannot be written. %1 is the file's full path, %2 the system's reason (for instance "No space left on device").</extracomment>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message id="totals.run">
        <source>Total: %1</source>
        <extracomment>Listing without a window, --totals: the line after each listed directory; %1 is the counts, joined by a comma and a blank.</extracomment>
        <translation>Summe: %1</translation>
    </message>
    <message id="totals.grand">
        <source>Grand total: %1</source>
        <extracomment>Listing without a window, --totals --recursive: the last line, the totals of all listed directories; %1 is the counts.</extracomment>
        <translation>Gesamtsumme: %1</translation>
    </message>
    <message id="totals.directories.one">
        <source>%1 directory</source>
        <extracomment>Totals line: a count of sub-directories (a link to a directory counts as a link), here one.</extracomment>
        <translation>%1 Verzeichnis</translation>
    </message>
    <message id="totals.directories.many">
        <source>%1 directories</source>
        <extracomment>Totals line: a count of sub-directories, for any count but one.</extracomment>
        <translation>%1 Verzeichnisse</translation>
    </message>
    <message id="totals.files.one">
        <source>%1 file</source>
        <extracomment>Totals line: a count of regular files, here one.</extracomment>
        <translation>%1 Datei</translation>
    </message>
    <message id="totals.files.many">
        <source>%1 files</source>
        <extracomment>Totals line: a count of regular files, for any count but one.</extracomment>
        <translation>%1 Dateien</translation>
    </message>
    <message id="totals.bytes.one">
        <source>%1 byte (%2)</source>
        <extracomment>Totals line: the regular files' sizes summed in bytes (%1), and the same as the size field shows it (%2), here one byte.</extracomment>
        <translation>%1 Byte (%2)</translation>
    </message>
    <message id="totals.bytes.many">
        <source>%1 bytes (%2)</source>
        <extracomment>Totals line: the regular files' sizes summed in bytes (%1) and as the size field shows it (%2), for any count but one.</extracomment>
        <translation>%1 Bytes (%2)</translation>
    </message>
    <message id="totals.links.one">
        <source>%1 link</source>
        <extracomment>Totals line: a count of symbolic links (not followed), here one.</extracomment>
        <translation>%1 Verknüpfung</translation>
    </message>
    <message id="totals.links.many">
        <source>%1 links</source>
        <extracomment>Totals line: a count of symbolic links, for any count but one.</extracomment>
        <translation>%1 Verknüpfungen</translation>
    </message>
    <message id="totals.other.one">
        <source>%1 other entry</source>
        <extracomment>Totals line: a count of entries that are neither directory, file nor link (FIFOs, sockets, devices), here one.</extracomment>
        <translation>%1 sonstiger Eintrag</translation>
    </message>
    <message id="totals.other.many">
        <source>%1 other entries</source>
        <extracomment>Totals line: a count of FIFOs, sockets and devices, for any count but one.</extracomment>
        <translation>%1 sonstige Einträge</translation>
    </message>
    <message id="totals.unexamined.one">
        <source>%1 entry not examined (in none of these counts)</source>
        <extracomment>Totals line, only where entries could not be examined (each is named on standard error): how many, here one; none of the other counts includes it.</extracomment>
        <translation>%1 Eintrag nicht lesbar (in keiner dieser Zahlen enthalten)</translation>
    </message>
    <message id="totals.unexamined.many">
        <source>%1 entries not examined (in none of these counts)</source>
        <extracomment>Totals line, only where entries could not be examined: how many, for any count but one; none of the other counts includes them.</extracomment>
        <translation>%1 Einträge nicht lesbar (in keiner dieser Zahlen enthalten)</translation>
    </message>
    <message id="output.same">
        <source>--output %1 and --pdf %2 name the same target; each needs its own</source>
        <extracomment>Command line, on standard error: the text and the PDF were sent to one file or stream. %1 and %2 are the paths given, "-" for standard output.</extracomment>
        <translation>--output %1 und --pdf %2 nennen dasselbe Ziel; jedes braucht ein eigenes</translation>
    </message>
    <message id="cli.usage">
        <source>Usage: quillon [OPTION]... [DIRECTORY]
  or:  quillon --listing [LISTING OPTION]... [DIRECTORY]...
  or:  quillon --pdf FILE [LISTING OPTION]... [DIRECTORY]...</source>
        <extracomment>Command-line help: the first lines, how the program is called. Keep the option names; translate the words in capitals as in the option lines.</extracomment>
        <translation>Aufruf: quillon [OPTION]... [VERZEICHNIS]
  oder: quillon --listing [LISTENOPTION]... [VERZEICHNIS]...
  oder: quillon --pdf DATEI [LISTENOPTION]... [VERZEICHNIS]...</translation>
    </message>
    <message id="cli.summary">
        <source>Turn the contents of a directory into a plain-text listing.</source>
        <extracomment>Command-line help: what the program does, in one line.</extracomment>
        <translation>Den Inhalt eines Verzeichnisses als einfache Textliste ausgeben.</translation>
    </message>
    <message id="cli.help.window">
        <source>The window opens in DIRECTORY, in the directory of a FILE given instead, or in the current directory when neither is given. A relative path is taken from the current directory.</source>
        <extracomment>Command-line help: where the window opens.</extracomment>
        <translation>Das Fenster öffnet sich in VERZEICHNIS, im Verzeichnis einer stattdessen angegebenen DATEI oder, wenn keines angegeben ist, im aktuellen Verzeichnis. Ein relativer Pfad gilt ab dem aktuellen Verzeichnis.</translation>
    </message>
    <message id="cli.heading.options">
        <source>Options:</source>
        <extracomment>Command-line help: heading of the options of every start.</extracomment>
        <translation>Optionen:</translation>
    </message>
    <message id="cli.option.help">
        <source>display this help and exit</source>
        <extracomment>Command-line help: --help.</extracomment>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message id="cli.option.version">
        <source>output version information and exit</source>
        <extracomment>Command-line help: --version.</extracomment>
        <translation>Versionsinformation ausgeben und beenden</translation>
    </message>
    <message id="cli.value.language">
        <source>LANGUAGE</source>
        <extracomment>Command-line help: the name of --lang&apos;s value, in capitals.</extracomment>
        <translation>SPRACHE</translation>
    </message>
    <message id="cli.option.lang">
        <source>speak de (German) or en (English) instead of the language the environment chooses (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG)</source>
        <extracomment>Command-line help: --lang.</extracomment>
        <translation>de (Deutsch) oder en (Englisch) sprechen statt der Sprache, die die Umgebung wählt (LANGUAGE, dann LC_ALL, LC_MESSAGES, LANG)</translation>
    </message>
    <message id="cli.option.endofoptions">
        <source>end the options: a DIRECTORY named like an option follows</source>
        <extracomment>Command-line help: the argument --.</extracomment>
        <translation>Ende der Optionen: ein VERZEICHNIS folgt, das wie eine Option heißt</translation>
    </message>
    <message id="cli.help.qt">
        <source>Qt&apos;s own options (-style NAME, -platform NAME, -reverse, ...) are taken as every Qt program takes them; the window alone heeds them.</source>
        <extracomment>Command-line help: the toolkit&apos;s own options.</extracomment>
        <translation>Qts eigene Optionen (-style NAME, -platform NAME, -reverse, ...) werden angenommen wie von jedem Qt-Programm; nur das Fenster beachtet sie.</translation>
    </message>
    <message id="cli.heading.listing">
        <source>Without a window:</source>
        <extracomment>Command-line help: heading of the options of a listing without a window.</extracomment>
        <translation>Ohne Fenster:</translation>
    </message>
    <message id="cli.value.file">
        <source>FILE</source>
        <extracomment>Command-line help: the name of a file option&apos;s value, in capitals.</extracomment>
        <translation>DATEI</translation>
    </message>
    <message id="cli.value.format">
        <source>FORMAT</source>
        <extracomment>Command-line help: the name of --format&apos;s value, in capitals.</extracomment>
        <translation>FORMAT</translation>
    </message>
    <message id="cli.option.listing">
        <source>write the listing of each DIRECTORY (the current directory when none is given) to standard output, as the window&apos;s copy button writes it: CR LF line ends, UTF-8</source>
        <extracomment>Command-line help: --listing.</extracomment>
        <translation>die Liste jedes VERZEICHNISSES (des aktuellen, wenn keines angegeben ist) auf die Standardausgabe schreiben, wie der Kopierknopf des Fensters sie schreibt: CR-LF-Zeilenenden, UTF-8</translation>
    </message>
    <message id="cli.option.output">
        <source>write the listing to FILE instead; the old FILE stays whole when the listing fails; a device or a pipe is written as it stands, and - is standard output; a FILE with several hard links keeps them all: it is written over in place once the whole listing is ready</source>
        <extracomment>Command-line help: --output.</extracomment>
        <translation>die Liste stattdessen in DATEI schreiben; die alte DATEI bleibt ganz, wenn die Liste scheitert; ein Gerät oder eine Pipe wird direkt beschrieben, und - ist die Standardausgabe; eine DATEI mit mehreren harten Links behält sie alle: sie wird an Ort und Stelle überschrieben, sobald die ganze Liste fertig ist</translation>
    </message>
    <message id="cli.option.pdf">
        <source>print the listing to a PDF file, as the print button would; - is standard output; a FILE with several hard links keeps them all: it is written over in place once the whole listing is ready</source>
        <extracomment>Command-line help: --pdf.</extracomment>
        <translation>die Liste in eine PDF-Datei drucken, wie der Druckknopf es täte; - ist die Standardausgabe; eine DATEI mit mehreren harten Links behält sie alle: sie wird an Ort und Stelle überschrieben, sobald die ganze Liste fertig ist</translation>
    </message>
    <message id="cli.option.recursive">
        <source>list every directory below each DIRECTORY too, depth first and in name order, each as one more listing; links to directories are listed but not entered, a directory reached twice is entered once, and one that cannot be read is named on standard error while the others are listed</source>
        <extracomment>Command-line help: --recursive.</extracomment>
        <translation>auch jedes Verzeichnis unterhalb jedes VERZEICHNISSES auflisten, zuerst in die Tiefe und nach Namen geordnet, jedes als eine weitere Liste; Verknüpfungen auf Verzeichnisse werden aufgeführt, aber nicht betreten, ein zweimal erreichtes Verzeichnis wird einmal betreten, und eines, das sich nicht lesen lässt, wird auf der Standardfehlerausgabe genannt, während die anderen aufgelistet werden</translation>
    </message>
    <message id="cli.option.one-file-system">
        <source>with --recursive, do not enter directories on other file systems (they are still listed)</source>
        <extracomment>Command-line help: --one-file-system.</extracomment>
        <translation>mit --recursive keine Verzeichnisse auf anderen Dateisystemen betreten (aufgeführt werden sie dennoch)</translation>
    </message>
    <message id="cli.option.format">
        <source>write the listing as FORMAT, one of the formats below; text when not given; on a terminal, control, bidi and zero-width characters in names are written \uXXXX in tsv, csv, json and html</source>
        <extracomment>Command-line help: --format.</extracomment>
        <translation>die Liste im FORMAT schreiben, einem der Formate unten; ohne Angabe text; auf einem Terminal werden Steuer-, Bidi- und Nullbreitenzeichen in Namen in tsv, csv, json und html als \uXXXX geschrieben</translation>
    </message>
    <message id="cli.option.totals">
        <source>end each listing with its totals and, with --recursive, the listings with their grand total (see Totals below)</source>
        <extracomment>Command-line help: --totals.</extracomment>
        <translation>jede Liste mit ihren Summen beenden und mit --recursive die Listen mit ihrer Gesamtsumme (siehe Summen unten)</translation>
    </message>
    <message id="cli.heading.formats">
        <source>Formats:</source>
        <extracomment>Command-line help: heading of the formats of --format.</extracomment>
        <translation>Formate:</translation>
    </message>
    <message id="cli.format.text">
        <source>the window&apos;s text, the default; the one format --pdf prints</source>
        <extracomment>Command-line help: the format text.</extracomment>
        <translation>der Text des Fensters, die Vorgabe; das einzige Format, das --pdf druckt</translation>
    </message>
    <message id="cli.format.tsv">
        <source>for scripts: one record per entry, TAB-separated, LF rows; TAB, CR, LF and \ in a field are written \t, \r, \n and \\, nothing else is changed</source>
        <extracomment>Command-line help: the format tsv. Keep the escapes as they are.</extracomment>
        <translation>für Skripte: ein Datensatz je Eintrag, durch TAB getrennt, LF-Zeilen; TAB, CR, LF und \ in einem Feld werden als \t, \r, \n und \\ geschrieben, sonst wird nichts verändert</translation>
    </message>
    <message id="cli.format.csv">
        <source>for spreadsheets: one record per entry, RFC 4180, CR LF rows; a field whose first character is =, +, -, @, TAB, CR or &apos; is written with one &apos; put before it, so that no spreadsheet takes it for a formula: a script drops that one &apos; from a field that begins with &apos;</source>
        <extracomment>Command-line help: the format csv. Keep the characters and the rule exactly.</extracomment>
        <translation>für Tabellenkalkulationen: ein Datensatz je Eintrag, RFC 4180, CR-LF-Zeilen; einem Feld, dessen erstes Zeichen =, +, -, @, TAB, CR oder &apos; ist, wird ein &apos; vorangestellt, damit keine Tabellenkalkulation es für eine Formel hält: ein Skript entfernt dieses eine &apos; von einem Feld, das mit &apos; beginnt</translation>
    </message>
    <message id="cli.format.json">
        <source>for scripts: JSON Lines, one object per entry; every record has every key, null where a value is not known; nothing is changed</source>
        <extracomment>Command-line help: the format json.</extracomment>
        <translation>für Skripte: JSON Lines, ein Objekt je Eintrag; jeder Datensatz hat jeden Schlüssel, null, wo ein Wert nicht bekannt ist; nichts wird verändert</translation>
    </message>
    <message id="cli.heading.records">
        <source>Records:</source>
        <extracomment>Command-line help: heading of the fields of the records.</extracomment>
        <translation>Datensätze:</translation>
    </message>
    <message id="cli.help.records">
        <source>Each record (in tsv and csv after a header row) holds the fields above, whatever the listing options choose; the two filters still leave out what they leave out of the text. A field without a value is empty in tsv and csv and null in json.</source>
        <extracomment>Command-line help: what the records of tsv, csv and json hold. The field names are not translated.</extracomment>
        <translation>Jeder Datensatz (bei tsv und csv nach einer Kopfzeile) hat die Felder oben, was immer die Listenoptionen wählen; die beiden Filter lassen dennoch aus, was sie im Text auslassen. Ein Feld ohne Wert ist bei tsv und csv leer und bei json null.</translation>
    </message>
    <message id="cli.field.path">
        <source>the entry&apos;s full path and its own name</source>
        <extracomment>Command-line help: the record fields path and name.</extracomment>
        <translation>der volle Pfad des Eintrags und sein eigener Name</translation>
    </message>
    <message id="cli.field.kind">
        <source>directory, file, link or other (a FIFO, socket or device); a link is not followed</source>
        <extracomment>Command-line help: the record field kind. The words directory, file, link and other are values and stay English.</extracomment>
        <translation>directory (Verzeichnis), file (Datei), link (Verknüpfung) oder other (FIFO, Socket oder Gerät); einer Verknüpfung wird nicht gefolgt</translation>
    </message>
    <message id="cli.field.size">
        <source>in bytes</source>
        <extracomment>Command-line help: the record field size.</extracomment>
        <translation>in Byte</translation>
    </message>
    <message id="cli.field.times">
        <source>RFC 3339 in local time with its offset, to the fraction of a second the file system keeps; where the local offset has seconds (before a zone&apos;s standard time), the same instant in UTC with Z</source>
        <extracomment>Command-line help: the record fields of the three time stamps.</extracomment>
        <translation>RFC 3339 in Ortszeit mit ihrem Versatz, auf den Bruchteil einer Sekunde genau, den das Dateisystem speichert; wo der Versatz Sekunden hat (vor der Normalzeit einer Zone), derselbe Zeitpunkt in UTC mit Z</translation>
    </message>
    <message id="cli.field.base64">
        <source>the exact bytes of a path or name that is no UTF-8 (its readable text shows U+FFFD for each wrong byte); without a value otherwise</source>
        <extracomment>Command-line help: the record fields with the exact bytes of a name.</extracomment>
        <translation>die genauen Bytes eines Pfads oder Namens, der kein UTF-8 ist (sein lesbarer Text zeigt U+FFFD für jedes falsche Byte); sonst ohne Wert</translation>
    </message>
    <message id="cli.heading.totals">
        <source>Totals:</source>
        <extracomment>Command-line help: heading of the totals.</extracomment>
        <translation>Summen:</translation>
    </message>
    <message id="cli.help.totals">
        <source>With --totals each listing ends with the figures above and, with --recursive, the grand total, the sum of the listings&apos; totals, ends them all. The line of the text and the records of kind total and grand-total (in fields of these names) give the same numbers.</source>
        <extracomment>Command-line help: what --totals writes. The field names are not translated.</extracomment>
        <translation>Mit --totals endet jede Liste mit den Zahlen oben und mit --recursive die Listen mit der Gesamtsumme, der Summe der Summen aller Listen. Die Zeile im Text und die Datensätze der Art total und grand-total (in Feldern dieser Namen) geben dieselben Zahlen.</translation>
    </message>
    <message id="cli.total.directories">
        <source>the sub-directories listed; a link to a directory is a link, not a directory</source>
        <extracomment>Command-line help: the figure directories of the totals.</extracomment>
        <translation>die aufgeführten Unterverzeichnisse; eine Verknüpfung auf ein Verzeichnis ist eine Verknüpfung, kein Verzeichnis</translation>
    </message>
    <message id="cli.total.files">
        <source>the regular files listed</source>
        <extracomment>Command-line help: the figure files of the totals.</extracomment>
        <translation>die aufgeführten regulären Dateien</translation>
    </message>
    <message id="cli.total.size">
        <source>the regular files&apos; sizes summed, in bytes; links are never followed</source>
        <extracomment>Command-line help: the figure size of the totals.</extracomment>
        <translation>die Größen der regulären Dateien zusammengezählt, in Byte; Verknüpfungen wird nie gefolgt</translation>
    </message>
    <message id="cli.total.links">
        <source>the symbolic links listed (not followed)</source>
        <extracomment>Command-line help: the figure links of the totals.</extracomment>
        <translation>die aufgeführten symbolischen Verknüpfungen (ihnen wird nicht gefolgt)</translation>
    </message>
    <message id="cli.total.other">
        <source>the FIFOs, sockets and devices listed</source>
        <extracomment>Command-line help: the figure other of the totals.</extracomment>
        <translation>die aufgeführten FIFOs, Sockets und Geräte</translation>
    </message>
    <message id="cli.total.unexamined">
        <source>the entries whose details could not be read, each named on standard error with its reason (exit status 1); they are in no sum</source>
        <extracomment>Command-line help: the figure unexamined of the totals.</extracomment>
        <translation>die Einträge, deren Angaben sich nicht lesen ließen, jeder auf der Standardfehlerausgabe mit seinem Grund genannt (Rückgabewert 1); sie sind in keiner Summe</translation>
    </message>
    <message id="cli.heading.boxes">
        <source>Listing options (each a box of the window):</source>
        <extracomment>Command-line help: heading of the options that stand for the window&apos;s check boxes.</extracomment>
        <translation>Listenoptionen (jede ein Kästchen des Fensters):</translation>
    </message>
    <message id="cli.option.files-only">
        <source>bare file names instead of full paths</source>
        <extracomment>Command-line help: --files-only.</extracomment>
        <translation>nur Dateinamen statt voller Pfade</translation>
    </message>
    <message id="cli.option.mark-dirs">
        <source>mark sub-directory lines with &quot;[ Dir ] &quot;</source>
        <extracomment>Command-line help: --mark-dirs. Keep the mark as it is.</extracomment>
        <translation>Zeilen der Unterverzeichnisse mit &quot;[ Dir ] &quot; kennzeichnen</translation>
    </message>
    <message id="cli.option.path-header">
        <source>begin with the directory&apos;s path</source>
        <extracomment>Command-line help: --path-header.</extracomment>
        <translation>mit dem Pfad des Verzeichnisses beginnen</translation>
    </message>
    <message id="cli.option.size">
        <source>add each file&apos;s size</source>
        <extracomment>Command-line help: --size.</extracomment>
        <translation>die Größe jeder Datei anfügen</translation>
    </message>
    <message id="cli.option.created">
        <source>add each file&apos;s creation date</source>
        <extracomment>Command-line help: --created.</extracomment>
        <translation>das Erstellungsdatum jeder Datei anfügen</translation>
    </message>
    <message id="cli.option.accessed">
        <source>add each file&apos;s last access date</source>
        <extracomment>Command-line help: --accessed.</extracomment>
        <translation>das Datum des letzten Zugriffs auf jede Datei anfügen</translation>
    </message>
    <message id="cli.option.modified">
        <source>add each file&apos;s last write date</source>
        <extracomment>Command-line help: --modified.</extracomment>
        <translation>das Datum, an dem jede Datei zuletzt geschrieben wurde, anfügen</translation>
    </message>
    <message id="cli.option.no-hidden">
        <source>leave out hidden regular files that are not read-only; hidden read-only files, hidden system files and all others stay listed</source>
        <extracomment>Command-line help: --no-hidden, the switch of the box Hidden files.</extracomment>
        <translation>versteckte reguläre Dateien auslassen, die nicht schreibgeschützt sind; versteckte schreibgeschützte Dateien, versteckte Systemdateien und alle anderen bleiben aufgeführt</translation>
    </message>
    <message id="cli.option.no-system">
        <source>leave out hidden system files that are not read-only; system files without the &quot;.&quot; or read-only ones, and all others, stay listed</source>
        <extracomment>Command-line help: --no-system, the switch of the box System files.</extracomment>
        <translation>versteckte Systemdateien auslassen, die nicht schreibgeschützt sind; Systemdateien ohne den &quot;.&quot; oder schreibgeschützte und alle anderen bleiben aufgeführt</translation>
    </message>
    <message id="cli.help.filters">
        <source>The two filters are on at start, as their boxes are, and go by a file&apos;s whole attributes, as the boxes do: hidden is a name that begins with &quot;.&quot;, a system file is a device, FIFO or socket, read-only is a file you may not write, and a link counts as what it points to. Sub-directories are always listed.</source>
        <extracomment>Command-line help: the words of the two filters, as the window&apos;s boxes go by them.</extracomment>
        <translation>Die beiden Filter sind zu Beginn eingeschaltet, wie ihre Kästchen, und richten sich wie diese nach der Gesamtheit der Attribute einer Datei: versteckt ist ein Name, der mit &quot;.&quot; beginnt, eine Systemdatei ist ein Gerät, ein FIFO oder ein Socket, schreibgeschützt ist eine Datei, die Sie nicht schreiben dürfen, und eine Verknüpfung zählt als das, worauf sie zeigt. Unterverzeichnisse werden immer aufgeführt.</translation>
    </message>
    <message id="cli.heading.exit">
        <source>Exit status:</source>
        <extracomment>Command-line help: heading of the exit status.</extracomment>
        <translation>Rückgabewert:</translation>
    </message>
    <message id="cli.exit.ok">
        <source>the window was closed, the listing was written, or help or version was shown (also when the reader of the listing stopped reading early)</source>
        <extracomment>Command-line help: exit status 0.</extracomment>
        <translation>das Fenster wurde geschlossen, die Liste geschrieben oder Hilfe oder Version angezeigt (auch wenn der Leser der Liste vorzeitig aufhörte zu lesen)</translation>
    </message>
    <message id="cli.exit.failed">
        <source>a DIRECTORY cannot be opened or read (the others are listed all the same), an entry in it cannot be examined, an output cannot be written, or no display was found</source>
        <extracomment>Command-line help: exit status 1.</extracomment>
        <translation>ein VERZEICHNIS lässt sich nicht öffnen oder lesen (die anderen werden trotzdem aufgelistet), ein Eintrag darin lässt sich nicht untersuchen, eine Ausgabe lässt sich nicht schreiben oder es wurde keine Anzeige gefunden</translation>
    </message>
    <message id="cli.exit.usage">
        <source>the command line is wrong</source>
        <extracomment>Command-line help: exit status 2.</extracomment>
        <translation>die Befehlszeile ist falsch</translation>
    </message>
    <message id="cli.heading.examples">
        <source>Examples:</source>
        <extracomment>Command-line help: heading of the examples.</extracomment>
        <translation>Beispiele:</translation>
    </message>
    <message id="cli.help.bugs">
        <source>Report bugs and find news at &lt;%1&gt;.</source>
        <extracomment>Command-line help: the last line; %1 is the maker&apos;s web page.</extracomment>
        <translation>Fehlerberichte und Neuigkeiten: &lt;%1&gt;.</translation>
    </message>
    <message id="cli.version">
        <source>Copyright (C) 2026 %1.
License GPL-3.0-or-later: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</source>
        <extracomment>Output of --version after the first line; %1 is the maker&apos;s name.</extracomment>
        <translation>Copyright (C) 2026 %1.
Lizenz GPL-3.0-or-later: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie verändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.</translation>
    </message>
    <message id="cli.seehelp">
        <source>%1 (see quillon --help)</source>
        <extracomment>Command line, standard error: after a problem with the command line (%1); keep &quot;quillon --help&quot;.</extracomment>
        <translation>%1 (siehe quillon --help)</translation>
    </message>
    <message id="cli.error.unknownoption">
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>Command line, standard error: %1 is the option as given.</extracomment>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message id="cli.error.needsvalue">
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>Command line, standard error: %1 is the option as given.</extracomment>
        <translation>Option &apos;%1&apos; erwartet einen Wert</translation>
    </message>
    <message id="cli.error.takesnovalue">
        <source>option &apos;%1&apos; takes no value</source>
        <extracomment>Command line, standard error: %1 is the option as given.</extracomment>
        <translation>Option &apos;%1&apos; erlaubt keinen Wert</translation>
    </message>
    <message id="cli.error.needslisting">
        <source>%1 needs --listing or --pdf</source>
        <extracomment>Command line, standard error: %1 is an option that only a listing without a window takes.</extracomment>
        <translation>%1 setzt --listing oder --pdf voraus</translation>
    </message>
    <message id="cli.error.onedirectory">
        <source>only one directory can be given, not %1</source>
        <extracomment>Command line, standard error: %1 is how many were given.</extracomment>
        <translation>es kann nur ein Verzeichnis angegeben werden, nicht %1</translation>
    </message>
    <message id="cli.error.value">
        <source>%1 takes %2, not &apos;%3&apos;</source>
        <extracomment>Command line, standard error: %1 is the option, %2 the values it takes, %3 the value given.</extracomment>
        <translation>%1 erwartet %2, nicht &apos;%3&apos;</translation>
    </message>
    <message id="cli.error.valuelist">
        <source>%1 or %2</source>
        <extracomment>Command line, standard error: how the values an option takes are joined, %1 all but the last, %2 the last.</extracomment>
        <translation>%1 oder %2</translation>
    </message>
    <message id="cli.error.pdftext">
        <source>--pdf prints the text format only</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>--pdf druckt nur das Format text</translation>
    </message>
    <message id="cli.error.onefilesystem">
        <source>--one-file-system needs --recursive</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>--one-file-system setzt --recursive voraus</translation>
    </message>
    <message id="cli.error.bothstandardoutput">
        <source>the listing and the PDF cannot both go to standard output</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>Liste und PDF können nicht beide auf die Standardausgabe gehen</translation>
    </message>
    <message id="cli.standardoutput">
        <source>standard output</source>
        <extracomment>Command line, standard error: the name of standard output where it cannot be written.</extracomment>
        <translation>Standardausgabe</translation>
    </message>
    <message id="cli.unexamined.one">
        <source>%1 more file could not be examined</source>
        <extracomment>Command line, standard error: after the files named one by one; %1 is 1.</extracomment>
        <translation>%1 weitere Datei konnte nicht untersucht werden</translation>
    </message>
    <message id="cli.unexamined.many">
        <source>%1 more files could not be examined</source>
        <extracomment>Command line, standard error: after the files named one by one; %1 is how many more.</extracomment>
        <translation>%1 weitere Dateien konnten nicht untersucht werden</translation>
    </message>
    <message id="cli.error.nodisplay">
        <source>no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a desktop, or without one as: xvfb-run -a quillon</source>
        <extracomment>Command line, standard error: the window cannot open; keep the variable names and the command.</extracomment>
        <translation>keine Anzeige gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt); auf einer Arbeitsoberfläche starten oder ohne eine so: xvfb-run -a quillon</translation>
    </message>
    <message id="cli.error.windowprogram">
        <source>the window program %1 cannot be started: %2</source>
        <extracomment>Command line, standard error: the window program cannot be started; %1 is where it was looked for, %2 the reason.</extracomment>
        <translation>das Fensterprogramm %1 lässt sich nicht starten: %2</translation>
    </message>
    <message id="cli.option.max-depth">
        <source>with --recursive, enter directories only N levels down: 0 lists each DIRECTORY alone, 1 its sub-directories too, and so on</source>
        <extracomment>Command-line help: --max-depth.</extracomment>
        <translation>mit --recursive Verzeichnisse nur N Ebenen tief betreten: 0 führt nur jedes VERZEICHNIS selbst auf, 1 auch seine Unterverzeichnisse, und so fort</translation>
    </message>
    <message id="cli.option.exclude">
        <source>leave out every entry whose name matches the shell pattern PATTERN (* ? [...], as find -name matches), a directory with all below it; may be given again</source>
        <extracomment>Command-line help: --exclude. PATTERN is the value&apos;s name as cli.value.pattern gives it.</extracomment>
        <translation>jeden Eintrag auslassen, dessen Name auf das Shell-Muster MUSTER passt (* ? [...], wie find -name vergleicht), ein Verzeichnis mit allem darunter; darf mehrmals stehen</translation>
    </message>
    <message id="cli.option.dirs-only">
        <source>list directories alone</source>
        <extracomment>Command-line help: --dirs-only.</extracomment>
        <translation>nur Verzeichnisse aufführen</translation>
    </message>
    <message id="cli.value.number">
        <source>N</source>
        <extracomment>Command-line help: the name of --max-depth&apos;s value, in capitals.</extracomment>
        <translation>N</translation>
    </message>
    <message id="cli.value.pattern">
        <source>PATTERN</source>
        <extracomment>Command-line help: the name of --exclude&apos;s value, in capitals.</extracomment>
        <translation>MUSTER</translation>
    </message>
    <message id="cli.format.html">
        <source>for browsing: one self-contained page to open offline, with the folder tree, each folder&apos;s entries with sizes, times and totals, and a search over every name (#q=TEXT in its address)</source>
        <extracomment>Command-line help: the format html.</extracomment>
        <translation>zum Durchsehen: eine in sich geschlossene Seite, offline zu öffnen, mit dem Ordnerbaum, den Einträgen jedes Ordners mit Größen, Zeiten und Summen und einer Suche über alle Namen (#q=TEXT in ihrer Adresse)</translation>
    </message>
    <message id="cli.error.maxdepthrecursive">
        <source>--max-depth needs --recursive</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>--max-depth setzt --recursive voraus</translation>
    </message>
    <message id="cli.error.maxdepthnumber">
        <source>--max-depth takes a number of levels (0 or more), not &apos;%1&apos;</source>
        <extracomment>Command line, standard error: %1 is the value given.</extracomment>
        <translation>--max-depth erwartet eine Zahl von Ebenen (0 oder mehr), nicht &apos;%1&apos;</translation>
    </message>
    <message id="a11y.list.name">
        <source>File list</source>
        <extracomment>Screen reader: name of the file list (the check-box list of the current folder's entries).</extracomment>
        <translation>Dateiliste</translation>
    </message>
    <message id="a11y.list.folder">
        <source>folder</source>
        <extracomment>Screen reader: said after a file list entry that is a sub-folder; its visible text stays as it is.</extracomment>
        <translation>Ordner</translation>
    </message>
    <message id="a11y.list.parent">
        <source>parent folder</source>
        <extracomment>Screen reader: said after the file list entry that leads to the folder above.</extracomment>
        <translation>übergeordneter Ordner</translation>
    </message>
    <message id="a11y.run.listed">
        <source>%1 entries listed</source>
        <extracomment>Screen reader: spoken once when a listing has ended; %1 is the number of entries written, with digit grouping.</extracomment>
        <translation>%1 Einträge aufgelistet</translation>
    </message>
    <message id="a11y.run.listed.one">
        <source>1 entry listed</source>
        <extracomment>Screen reader: the same for a listing of one entry.</extracomment>
        <translation>1 Eintrag aufgelistet</translation>
    </message>
    <message id="a11y.run.stopped">
        <source>stopped after %1 entries</source>
        <extracomment>Screen reader: spoken once when a listing was stopped (ESC) or could not go on; %1 is the number of entries written.</extracomment>
        <translation>abgebrochen nach %1 Einträgen</translation>
    </message>
    <message id="a11y.run.stopped.one">
        <source>stopped after 1 entry</source>
        <extracomment>Screen reader: the same after one entry.</extracomment>
        <translation>abgebrochen nach 1 Eintrag</translation>
    </message>
    <message id="a11y.about.banner">
        <source>Quillon banner</source>
        <extracomment>Screen reader: the picture at the top of the about window.</extracomment>
        <translation>Quillon-Banner</translation>
    </message>
</context>
</TS>
