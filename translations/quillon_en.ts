<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="101">
        <source>Directory:</source>
        <extracomment>Path header of a listing: this text, a blank, the directory.</extracomment>
        <translation>Directory:</translation>
    </message>
    <message id="102">
        <source>Processing:</source>
        <extracomment>Status line while a listing runs: this text, a blank, the entry's name.</extracomment>
        <translation>Processing:</translation>
    </message>
    <message id="103">
        <source>[ Length:</source>
        <extracomment>Size field of a file line; the listing adds a blank and the size after it.</extracomment>
        <translation>[ Length:</translation>
    </message>
    <message id="104">
        <source>[ Created:</source>
        <extracomment>Creation-date field of a file line; the listing adds a blank and the date.</extracomment>
        <translation>[ Created:</translation>
    </message>
    <message id="105">
        <source>[ Last accessed:</source>
        <extracomment>Last-access-date field of a file line; the listing adds a blank and the date.</extracomment>
        <translation>[ Last accessed:</translation>
    </message>
    <message id="106">
        <source>[ Last modified:</source>
        <extracomment>Last-write-date field of a file line; the listing adds a blank and the date.</extracomment>
        <translation>[ Last modified:</translation>
    </message>
    <message id="107">
        <source>Printed on</source>
        <extracomment>Header of printed pages: this text, a blank, the date.</extracomment>
        <translation>Printed on</translation>
    </message>
    <message id="108">
        <source>Textfiles</source>
        <extracomment>Name of the file type in the save dialog, before &quot; (*.txt)&quot;.</extracomment>
        <translation>Textfiles</translation>
    </message>
    <message id="109">
        <source>Error occured while saving:</source>
        <extracomment>Save failure message, before the failure's number and description.</extracomment>
        <translation>Error occured while saving:</translation>
    </message>
    <message id="110">
        <source>Saving of</source>
        <extracomment>Save failure title: this text, a blank, the file name, a blank, text 111.</extracomment>
        <translation>Saving of</translation>
    </message>
    <message id="111">
        <source>failed!</source>
        <extracomment>End of the save failure title (see 110).</extracomment>
        <translation>failed!</translation>
    </message>
    <message id="112">
        <source>[ Entries:</source>
        <extracomment>Entry count under the file list: this text, a blank, the number, &quot; ]&quot;.</extracomment>
        <translation>[ Entries:</translation>
    </message>
    <message id="113">
        <source>No media in selected drive</source>
        <extracomment>Message for a drive that cannot be entered.</extracomment>
        <translation>No media in selected drive</translation>
    </message>
    <message id="114">
        <source>Error:</source>
        <extracomment>Failure titles: this text, a blank, the failure number.</extracomment>
        <translation>Error:</translation>
    </message>
    <message id="115">
        <source>Error: No printer installed!</source>
        <extracomment>Message when printing finds no printer.</extracomment>
        <translation>Error: No printer installed!</translation>
    </message>
    <message id="116">
        <source>Drive / Directory:</source>
        <extracomment>Caption over the drive box.</extracomment>
        <translation>Drive / Directory:</translation>
    </message>
    <message id="117">
        <source>Copied text:</source>
        <extracomment>Caption over the text pane.</extracomment>
        <translation>Copied text:</translation>
    </message>
    <message id="118">
        <source>Copy file structure</source>
        <extracomment>Tool tip of the copy button.</extracomment>
        <translation>Copy file structure</translation>
    </message>
    <message id="119">
        <source>Filefilter</source>
        <extracomment>Caption of the file filter frame.</extracomment>
        <translation>Filefilter</translation>
    </message>
    <message id="120">
        <source>Refresh</source>
        <extracomment>Caption of the file filter's refresh button.</extracomment>
        <translation>Refresh</translation>
    </message>
    <message id="121">
        <source>Clear text</source>
        <extracomment>Caption of the clear button.</extracomment>
        <translation>Clear text</translation>
    </message>
    <message id="122">
        <source>Content to clipboard</source>
        <extracomment>Caption of the clipboard button.</extracomment>
        <translation>Content to clipboard</translation>
    </message>
    <message id="123">
        <source>Save text to file</source>
        <extracomment>Tool tip of the save button.</extracomment>
        <translation>Save text to file</translation>
    </message>
    <message id="124">
        <source>Print</source>
        <extracomment>Tool tip of the print button.</extracomment>
        <translation>Print</translation>
    </message>
    <message id="125">
        <source>About ...</source>
        <extracomment>Tool tip of the about button.</extracomment>
        <translation>About ...</translation>
    </message>
    <message id="126">
        <source>Exit program</source>
        <extracomment>Caption of the exit button.</extracomment>
        <translation>Exit program</translation>
    </message>
    <message id="127">
        <source>Options</source>
        <extracomment>Caption of the options frame.</extracomment>
        <translation>Options</translation>
    </message>
    <message id="128">
        <source>Systemfiles</source>
        <extracomment>Check box: list system files.</extracomment>
        <translation>Systemfiles</translation>
    </message>
    <message id="129">
        <source>Hidden files</source>
        <extracomment>Check box: list hidden files.</extracomment>
        <translation>Hidden files</translation>
    </message>
    <message id="130">
        <source>Label directories</source>
        <extracomment>Check box: mark sub-directory lines.</extracomment>
        <translation>Label directories</translation>
    </message>
    <message id="131">
        <source>Display current path </source>
        <extracomment>Check box: write the path header. Ends in a blank.</extracomment>
        <translation>Display current path </translation>
    </message>
    <message id="132">
        <source>Display file size</source>
        <extracomment>Check box: write each file's size.</extracomment>
        <translation>Display file size</translation>
    </message>
    <message id="133">
        <source>File created (date)</source>
        <extracomment>Check box: write each file's creation date.</extracomment>
        <translation>File created (date)</translation>
    </message>
    <message id="134">
        <source>Last accessed (date)</source>
        <extracomment>Check box: write each file's last-access date.</extracomment>
        <translation>Last accessed (date)</translation>
    </message>
    <message id="135">
        <source>Last modified (date)</source>
        <extracomment>Check box: write each file's last-write date.</extracomment>
        <translation>Last modified (date)</translation>
    </message>
    <message id="136">
        <source>You use this program at your own risk. The maker's general licence conditions for free software apply.</source>
        <extracomment>Disclaimer in the about window: use at one's own risk; the maker's licence conditions for free software apply. Keep it to three lines of its label.</extracomment>
        <translation>You use this program at your own risk. The maker's general licence conditions for free software apply.</translation>
    </message>
    <message id="137">
        <source>This feature is only available with MS IE 4.0x or higher!</source>
        <extracomment>Message when no web browser can be started for the maker's page.</extracomment>
        <translation>This feature is only available with MS IE 4.0x or higher!</translation>
    </message>
    <message id="138">
        <source>Error</source>
        <extracomment>Title of that message.</extracomment>
        <translation>Error</translation>
    </message>
    <message id="139">
        <source>Only filename (without folder)</source>
        <extracomment>Check box: write file names without their directory.</extracomment>
        <translation>Only filename (without folder)</translation>
    </message>
    <message id="desktop.genericname">
        <source>Directory Listing</source>
        <extracomment>Desktop menu entry: the kind of program.</extracomment>
        <translation>Directory Listing</translation>
    </message>
    <message id="desktop.comment">
        <source>Turn the contents of a directory into a plain-text listing</source>
        <extracomment>Desktop menu entry and software centre: what the program does, in one line.</extracomment>
        <translation>Turn the contents of a directory into a plain-text listing</translation>
    </message>
    <message id="desktop.keywords">
        <source>directory;folder;files;listing;list;text;print;</source>
        <extracomment>Desktop menu entry: search words, each followed by a semicolon.</extracomment>
        <translation>directory;folder;files;listing;list;text;print;</translation>
    </message>
    <message id="desktop.listfolder">
        <source>List with Quillon</source>
        <extracomment>File managers' context menu on a folder: opens the folder in Quillon.</extracomment>
        <translation>List with Quillon</translation>
    </message>
    <message id="desktop.listfolder.comment">
        <source>Open the folder in Quillon to list what it holds</source>
        <extracomment>Tool tip of that context menu entry.</extracomment>
        <translation>Open the folder in Quillon to list what it holds</translation>
    </message>
    <message id="metainfo.description.1">
        <source>Quillon lists what a directory holds as plain text. Walk to a directory in the check-box file list, choose the entries you want and press one button: sub-directories, then files, with optional sizes, time stamps and a path header, are appended to the text pane.</source>
        <extracomment>Software centre: first paragraph of the description.</extracomment>
        <translation>Quillon lists what a directory holds as plain text. Walk to a directory in the check-box file list, choose the entries you want and press one button: sub-directories, then files, with optional sizes, time stamps and a path header, are appended to the text pane.</translation>
    </message>
    <message id="metainfo.description.2">
        <source>Collect several listings, then copy them to the clipboard, save them to a file or print them with page header and footer. The interface speaks English or German, after the desktop's language.</source>
        <extracomment>Software centre: second paragraph of the description.</extracomment>
        <translation>Collect several listings, then copy them to the clipboard, save them to a file or print them with page header and footer. The interface speaks English or German, after the desktop's language.</translation>
    </message>
    <message id="metainfo.keyword.directory">
        <source>directory</source>
        <extracomment>Software centre: a search word.</extracomment>
        <translation>directory</translation>
    </message>
    <message id="metainfo.keyword.listing">
        <source>listing</source>
        <extracomment>Software centre: a search word.</extracomment>
        <translation>listing</translation>
    </message>
    <message id="metainfo.keyword.files">
        <source>files</source>
        <extracomment>Software centre: a search word.</extracomment>
        <translation>files</translation>
    </message>
    <message id="metainfo.screenshot">
        <source>The main window with a listing</source>
        <extracomment>Software centre: caption of the screenshot.</extracomment>
        <translation>The main window with a listing</translation>
    </message>
    <message id="metainfo.release.1.55">
        <source>The first release of this Quillon for Linux desktops: listings with optional sizes, dates and path header, copied, saved or printed; listings without a window from the command line with --listing and --pdf; German and English after the desktop's language.</source>
        <extracomment>Software centre: what version 1.55 brings.</extracomment>
        <translation>The first release of this Quillon for Linux desktops: listings with optional sizes, dates and path header, copied, saved or printed; listings without a window from the command line with --listing and --pdf; German and English after the desktop's language.</translation>
    </message>
    <message id="print.nopages">
        <source>None of the chosen pages is in the document; its last page is %1.</source>
        <extracomment>Print failure message, after "Error: 5. ": the page range chosen in the printer dialog holds none of the document's pages. %1 is the number of the document's last page.</extracomment>
        <translation>None of the chosen pages is in the document; its last page is %1.</translation>
    </message>
    <message id="print.cannotwrite">
        <source>The file “%1” cannot be written: %2</source>
        <extracomment>Print failure message, after "Error: " and the failure number: the PDF file chosen in the printer dialog cannot be written. %1 is the file's full path, %2 the system's reason (for instance "No space left on device").</extracomment>
        <translation>The file “%1” cannot be written: %2</translation>
    </message>
    <message id="totals.run">
        <source>Total: %1</source>
        <extracomment>Listing without a window, --totals: the line after each listed directory; %1 is the counts, joined by a comma and a blank.</extracomment>
        <translation>Total: %1</translation>
    </message>
    <message id="totals.grand">
        <source>Grand total: %1</source>
        <extracomment>Listing without a window, --totals --recursive: the last line, the totals of all listed directories; %1 is the counts.</extracomment>
        <translation>Grand total: %1</translation>
    </message>
    <message id="totals.directories.one">
        <source>%1 directory</source>
        <extracomment>Totals line: a count of sub-directories (a link to a directory counts as a link), here one.</extracomment>
        <translation>%1 directory</translation>
    </message>
    <message id="totals.directories.many">
        <source>%1 directories</source>
        <extracomment>Totals line: a count of sub-directories, for any count but one.</extracomment>
        <translation>%1 directories</translation>
    </message>
    <message id="totals.files.one">
        <source>%1 file</source>
        <extracomment>Totals line: a count of regular files, here one.</extracomment>
        <translation>%1 file</translation>
    </message>
    <message id="totals.files.many">
        <source>%1 files</source>
        <extracomment>Totals line: a count of regular files, for any count but one.</extracomment>
        <translation>%1 files</translation>
    </message>
    <message id="totals.bytes.one">
        <source>%1 byte (%2)</source>
        <extracomment>Totals line: the regular files' sizes summed in bytes (%1), and the same as the size field shows it (%2), here one byte.</extracomment>
        <translation>%1 byte (%2)</translation>
    </message>
    <message id="totals.bytes.many">
        <source>%1 bytes (%2)</source>
        <extracomment>Totals line: the regular files' sizes summed in bytes (%1) and as the size field shows it (%2), for any count but one.</extracomment>
        <translation>%1 bytes (%2)</translation>
    </message>
    <message id="totals.links.one">
        <source>%1 link</source>
        <extracomment>Totals line: a count of symbolic links (not followed), here one.</extracomment>
        <translation>%1 link</translation>
    </message>
    <message id="totals.links.many">
        <source>%1 links</source>
        <extracomment>Totals line: a count of symbolic links, for any count but one.</extracomment>
        <translation>%1 links</translation>
    </message>
    <message id="totals.other.one">
        <source>%1 other entry</source>
        <extracomment>Totals line: a count of entries that are neither directory, file nor link (FIFOs, sockets, devices), here one.</extracomment>
        <translation>%1 other entry</translation>
    </message>
    <message id="totals.other.many">
        <source>%1 other entries</source>
        <extracomment>Totals line: a count of FIFOs, sockets and devices, for any count but one.</extracomment>
        <translation>%1 other entries</translation>
    </message>
    <message id="totals.unexamined.one">
        <source>%1 entry not examined (in none of these counts)</source>
        <extracomment>Totals line, only where entries could not be examined (each is named on standard error): how many, here one; none of the other counts includes it.</extracomment>
        <translation>%1 entry not examined (in none of these counts)</translation>
    </message>
    <message id="totals.unexamined.many">
        <source>%1 entries not examined (in none of these counts)</source>
        <extracomment>Totals line, only where entries could not be examined: how many, for any count but one; none of the other counts includes them.</extracomment>
        <translation>%1 entries not examined (in none of these counts)</translation>
    </message>
    <message id="output.same">
        <source>--output %1 and --pdf %2 name the same target; each needs its own</source>
        <extracomment>Command line, on standard error: the text and the PDF were sent to one file or stream. %1 and %2 are the paths given, "-" for standard output.</extracomment>
        <translation>--output %1 and --pdf %2 name the same target; each needs its own</translation>
    </message>
    <message id="cli.usage">
        <source>Usage: quillon [OPTION]... [DIRECTORY]
  or:  quillon --listing [LISTING OPTION]... [DIRECTORY]...
  or:  quillon --pdf FILE [LISTING OPTION]... [DIRECTORY]...</source>
        <extracomment>Command-line help: the first lines, how the program is called. Keep the option names; translate the words in capitals as in the option lines.</extracomment>
        <translation>Usage: quillon [OPTION]... [DIRECTORY]
  or:  quillon --listing [LISTING OPTION]... [DIRECTORY]...
  or:  quillon --pdf FILE [LISTING OPTION]... [DIRECTORY]...</translation>
    </message>
    <message id="cli.summary">
        <source>Turn the contents of a directory into a plain-text listing.</source>
        <extracomment>Command-line help: what the program does, in one line.</extracomment>
        <translation>Turn the contents of a directory into a plain-text listing.</translation>
    </message>
    <message id="cli.help.window">
        <source>The window opens in DIRECTORY, in the directory of a FILE given instead, or in the current directory when neither is given. A relative path is taken from the current directory.</source>
        <extracomment>Command-line help: where the window opens.</extracomment>
        <translation>The window opens in DIRECTORY, in the directory of a FILE given instead, or in the current directory when neither is given. A relative path is taken from the current directory.</translation>
    </message>
    <message id="cli.heading.options">
        <source>Options:</source>
        <extracomment>Command-line help: heading of the options of every start.</extracomment>
        <translation>Options:</translation>
    </message>
    <message id="cli.option.help">
        <source>display this help and exit</source>
        <extracomment>Command-line help: --help.</extracomment>
        <translation>display this help and exit</translation>
    </message>
    <message id="cli.option.version">
        <source>output version information and exit</source>
        <extracomment>Command-line help: --version.</extracomment>
        <translation>output version information and exit</translation>
    </message>
    <message id="cli.value.language">
        <source>LANGUAGE</source>
        <extracomment>Command-line help: the name of --lang&apos;s value, in capitals.</extracomment>
        <translation>LANGUAGE</translation>
    </message>
    <message id="cli.option.lang">
        <source>speak de (German) or en (English) instead of the language the environment chooses (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG)</source>
        <extracomment>Command-line help: --lang.</extracomment>
        <translation>speak de (German) or en (English) instead of the language the environment chooses (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG)</translation>
    </message>
    <message id="cli.option.endofoptions">
        <source>end the options: a DIRECTORY named like an option follows</source>
        <extracomment>Command-line help: the argument --.</extracomment>
        <translation>end the options: a DIRECTORY named like an option follows</translation>
    </message>
    <message id="cli.help.qt">
        <source>Qt&apos;s own options (-style NAME, -platform NAME, -reverse, ...) are taken as every Qt program takes them; the window alone heeds them.</source>
        <extracomment>Command-line help: the toolkit&apos;s own options.</extracomment>
        <translation>Qt&apos;s own options (-style NAME, -platform NAME, -reverse, ...) are taken as every Qt program takes them; the window alone heeds them.</translation>
    </message>
    <message id="cli.heading.listing">
        <source>Without a window:</source>
        <extracomment>Command-line help: heading of the options of a listing without a window.</extracomment>
        <translation>Without a window:</translation>
    </message>
    <message id="cli.value.file">
        <source>FILE</source>
        <extracomment>Command-line help: the name of a file option&apos;s value, in capitals.</extracomment>
        <translation>FILE</translation>
    </message>
    <message id="cli.value.format">
        <source>FORMAT</source>
        <extracomment>Command-line help: the name of --format&apos;s value, in capitals.</extracomment>
        <translation>FORMAT</translation>
    </message>
    <message id="cli.option.listing">
        <source>write the listing of each DIRECTORY (the current directory when none is given) to standard output, as the window&apos;s copy button writes it: CR LF line ends, UTF-8</source>
        <extracomment>Command-line help: --listing.</extracomment>
        <translation>write the listing of each DIRECTORY (the current directory when none is given) to standard output, as the window&apos;s copy button writes it: CR LF line ends, UTF-8</translation>
    </message>
    <message id="cli.option.output">
        <source>write the listing to FILE instead; the old FILE stays whole when the listing fails; a device or a pipe is written as it stands, and - is standard output; a FILE with several hard links keeps them all: it is written over in place once the whole listing is ready</source>
        <extracomment>Command-line help: --output.</extracomment>
        <translation>write the listing to FILE instead; the old FILE stays whole when the listing fails; a device or a pipe is written as it stands, and - is standard output; a FILE with several hard links keeps them all: it is written over in place once the whole listing is ready</translation>
    </message>
    <message id="cli.option.pdf">
        <source>print the listing to a PDF file, as the print button would; - is standard output; a FILE with several hard links keeps them all: it is written over in place once the whole listing is ready</source>
        <extracomment>Command-line help: --pdf.</extracomment>
        <translation>print the listing to a PDF file, as the print button would; - is standard output; a FILE with several hard links keeps them all: it is written over in place once the whole listing is ready</translation>
    </message>
    <message id="cli.option.recursive">
        <source>list every directory below each DIRECTORY too, depth first and in name order, each as one more listing; links to directories are listed but not entered, a directory reached twice is entered once, and one that cannot be read is named on standard error while the others are listed</source>
        <extracomment>Command-line help: --recursive.</extracomment>
        <translation>list every directory below each DIRECTORY too, depth first and in name order, each as one more listing; links to directories are listed but not entered, a directory reached twice is entered once, and one that cannot be read is named on standard error while the others are listed</translation>
    </message>
    <message id="cli.option.one-file-system">
        <source>with --recursive, do not enter directories on other file systems (they are still listed)</source>
        <extracomment>Command-line help: --one-file-system.</extracomment>
        <translation>with --recursive, do not enter directories on other file systems (they are still listed)</translation>
    </message>
    <message id="cli.option.format">
        <source>write the listing as FORMAT, one of the formats below; text when not given; on a terminal, control, bidi and zero-width characters in names are written \uXXXX in tsv, csv, json and html</source>
        <extracomment>Command-line help: --format.</extracomment>
        <translation>write the listing as FORMAT, one of the formats below; text when not given; on a terminal, control, bidi and zero-width characters in names are written \uXXXX in tsv, csv, json and html</translation>
    </message>
    <message id="cli.option.totals">
        <source>end each listing with its totals and, with --recursive, the listings with their grand total (see Totals below)</source>
        <extracomment>Command-line help: --totals.</extracomment>
        <translation>end each listing with its totals and, with --recursive, the listings with their grand total (see Totals below)</translation>
    </message>
    <message id="cli.heading.formats">
        <source>Formats:</source>
        <extracomment>Command-line help: heading of the formats of --format.</extracomment>
        <translation>Formats:</translation>
    </message>
    <message id="cli.format.text">
        <source>the window&apos;s text, the default; the one format --pdf prints</source>
        <extracomment>Command-line help: the format text.</extracomment>
        <translation>the window&apos;s text, the default; the one format --pdf prints</translation>
    </message>
    <message id="cli.format.tsv">
        <source>for scripts: one record per entry, TAB-separated, LF rows; TAB, CR, LF and \ in a field are written \t, \r, \n and \\, nothing else is changed</source>
        <extracomment>Command-line help: the format tsv. Keep the escapes as they are.</extracomment>
        <translation>for scripts: one record per entry, TAB-separated, LF rows; TAB, CR, LF and \ in a field are written \t, \r, \n and \\, nothing else is changed</translation>
    </message>
    <message id="cli.format.csv">
        <source>for spreadsheets: one record per entry, RFC 4180, CR LF rows; a field whose first character is =, +, -, @, TAB, CR or &apos; is written with one &apos; put before it, so that no spreadsheet takes it for a formula: a script drops that one &apos; from a field that begins with &apos;</source>
        <extracomment>Command-line help: the format csv. Keep the characters and the rule exactly.</extracomment>
        <translation>for spreadsheets: one record per entry, RFC 4180, CR LF rows; a field whose first character is =, +, -, @, TAB, CR or &apos; is written with one &apos; put before it, so that no spreadsheet takes it for a formula: a script drops that one &apos; from a field that begins with &apos;</translation>
    </message>
    <message id="cli.format.json">
        <source>for scripts: JSON Lines, one object per entry; every record has every key, null where a value is not known; nothing is changed</source>
        <extracomment>Command-line help: the format json.</extracomment>
        <translation>for scripts: JSON Lines, one object per entry; every record has every key, null where a value is not known; nothing is changed</translation>
    </message>
    <message id="cli.heading.records">
        <source>Records:</source>
        <extracomment>Command-line help: heading of the fields of the records.</extracomment>
        <translation>Records:</translation>
    </message>
    <message id="cli.help.records">
        <source>Each record (in tsv and csv after a header row) holds the fields above, whatever the listing options choose; the two filters still leave out what they leave out of the text. A field without a value is empty in tsv and csv and null in json.</source>
        <extracomment>Command-line help: what the records of tsv, csv and json hold. The field names are not translated.</extracomment>
        <translation>Each record (in tsv and csv after a header row) holds the fields above, whatever the listing options choose; the two filters still leave out what they leave out of the text. A field without a value is empty in tsv and csv and null in json.</translation>
    </message>
    <message id="cli.field.path">
        <source>the entry&apos;s full path and its own name</source>
        <extracomment>Command-line help: the record fields path and name.</extracomment>
        <translation>the entry&apos;s full path and its own name</translation>
    </message>
    <message id="cli.field.kind">
        <source>directory, file, link or other (a FIFO, socket or device); a link is not followed</source>
        <extracomment>Command-line help: the record field kind. The words directory, file, link and other are values and stay English.</extracomment>
        <translation>directory, file, link or other (a FIFO, socket or device); a link is not followed</translation>
    </message>
    <message id="cli.field.size">
        <source>in bytes</source>
        <extracomment>Command-line help: the record field size.</extracomment>
        <translation>in bytes</translation>
    </message>
    <message id="cli.field.times">
        <source>RFC 3339 in local time with its offset, to the fraction of a second the file system keeps; where the local offset has seconds (before a zone&apos;s standard time), the same instant in UTC with Z</source>
        <extracomment>Command-line help: the record fields of the three time stamps.</extracomment>
        <translation>RFC 3339 in local time with its offset, to the fraction of a second the file system keeps; where the local offset has seconds (before a zone&apos;s standard time), the same instant in UTC with Z</translation>
    </message>
    <message id="cli.field.base64">
        <source>the exact bytes of a path or name that is no UTF-8 (its readable text shows U+FFFD for each wrong byte); without a value otherwise</source>
        <extracomment>Command-line help: the record fields with the exact bytes of a name.</extracomment>
        <translation>the exact bytes of a path or name that is no UTF-8 (its readable text shows U+FFFD for each wrong byte); without a value otherwise</translation>
    </message>
    <message id="cli.heading.totals">
        <source>Totals:</source>
        <extracomment>Command-line help: heading of the totals.</extracomment>
        <translation>Totals:</translation>
    </message>
    <message id="cli.help.totals">
        <source>With --totals each listing ends with the figures above and, with --recursive, the grand total, the sum of the listings&apos; totals, ends them all. The line of the text and the records of kind total and grand-total (in fields of these names) give the same numbers.</source>
        <extracomment>Command-line help: what --totals writes. The field names are not translated.</extracomment>
        <translation>With --totals each listing ends with the figures above and, with --recursive, the grand total, the sum of the listings&apos; totals, ends them all. The line of the text and the records of kind total and grand-total (in fields of these names) give the same numbers.</translation>
    </message>
    <message id="cli.total.directories">
        <source>the sub-directories listed; a link to a directory is a link, not a directory</source>
        <extracomment>Command-line help: the figure directories of the totals.</extracomment>
        <translation>the sub-directories listed; a link to a directory is a link, not a directory</translation>
    </message>
    <message id="cli.total.files">
        <source>the regular files listed</source>
        <extracomment>Command-line help: the figure files of the totals.</extracomment>
        <translation>the regular files listed</translation>
    </message>
    <message id="cli.total.size">
        <source>the regular files&apos; sizes summed, in bytes; links are never followed</source>
        <extracomment>Command-line help: the figure size of the totals.</extracomment>
        <translation>the regular files&apos; sizes summed, in bytes; links are never followed</translation>
    </message>
    <message id="cli.total.links">
        <source>the symbolic links listed (not followed)</source>
        <extracomment>Command-line help: the figure links of the totals.</extracomment>
        <translation>the symbolic links listed (not followed)</translation>
    </message>
    <message id="cli.total.other">
        <source>the FIFOs, sockets and devices listed</source>
        <extracomment>Command-line help: the figure other of the totals.</extracomment>
        <translation>the FIFOs, sockets and devices listed</translation>
    </message>
    <message id="cli.total.unexamined">
        <source>the entries whose details could not be read, each named on standard error with its reason (exit status 1); they are in no sum</source>
        <extracomment>Command-line help: the figure unexamined of the totals.</extracomment>
        <translation>the entries whose details could not be read, each named on standard error with its reason (exit status 1); they are in no sum</translation>
    </message>
    <message id="cli.heading.boxes">
        <source>Listing options (each a box of the window):</source>
        <extracomment>Command-line help: heading of the options that stand for the window&apos;s check boxes.</extracomment>
        <translation>Listing options (each a box of the window):</translation>
    </message>
    <message id="cli.option.files-only">
        <source>bare file names instead of full paths</source>
        <extracomment>Command-line help: --files-only.</extracomment>
        <translation>bare file names instead of full paths</translation>
    </message>
    <message id="cli.option.mark-dirs">
        <source>mark sub-directory lines with &quot;[ Dir ] &quot;</source>
        <extracomment>Command-line help: --mark-dirs. Keep the mark as it is.</extracomment>
        <translation>mark sub-directory lines with &quot;[ Dir ] &quot;</translation>
    </message>
    <message id="cli.option.path-header">
        <source>begin with the directory&apos;s path</source>
        <extracomment>Command-line help: --path-header.</extracomment>
        <translation>begin with the directory&apos;s path</translation>
    </message>
    <message id="cli.option.size">
        <source>add each file&apos;s size</source>
        <extracomment>Command-line help: --size.</extracomment>
        <translation>add each file&apos;s size</translation>
    </message>
    <message id="cli.option.created">
        <source>add each file&apos;s creation date</source>
        <extracomment>Command-line help: --created.</extracomment>
        <translation>add each file&apos;s creation date</translation>
    </message>
    <message id="cli.option.accessed">
        <source>add each file&apos;s last access date</source>
        <extracomment>Command-line help: --accessed.</extracomment>
        <translation>add each file&apos;s last access date</translation>
    </message>
    <message id="cli.option.modified">
        <source>add each file&apos;s last write date</source>
        <extracomment>Command-line help: --modified.</extracomment>
        <translation>add each file&apos;s last write date</translation>
    </message>
    <message id="cli.option.no-hidden">
        <source>leave out hidden regular files that are not read-only; hidden read-only files, hidden system files and all others stay listed</source>
        <extracomment>Command-line help: --no-hidden, the switch of the box Hidden files.</extracomment>
        <translation>leave out hidden regular files that are not read-only; hidden read-only files, hidden system files and all others stay listed</translation>
    </message>
    <message id="cli.option.no-system">
        <source>leave out hidden system files that are not read-only; system files without the &quot;.&quot; or read-only ones, and all others, stay listed</source>
        <extracomment>Command-line help: --no-system, the switch of the box System files.</extracomment>
        <translation>leave out hidden system files that are not read-only; system files without the &quot;.&quot; or read-only ones, and all others, stay listed</translation>
    </message>
    <message id="cli.help.filters">
        <source>The two filters are on at start, as their boxes are, and go by a file&apos;s whole attributes, as the boxes do: hidden is a name that begins with &quot;.&quot;, a system file is a device, FIFO or socket, read-only is a file you may not write, and a link counts as what it points to. Sub-directories are always listed.</source>
        <extracomment>Command-line help: the words of the two filters, as the window&apos;s boxes go by them.</extracomment>
        <translation>The two filters are on at start, as their boxes are, and go by a file&apos;s whole attributes, as the boxes do: hidden is a name that begins with &quot;.&quot;, a system file is a device, FIFO or socket, read-only is a file you may not write, and a link counts as what it points to. Sub-directories are always listed.</translation>
    </message>
    <message id="cli.heading.exit">
        <source>Exit status:</source>
        <extracomment>Command-line help: heading of the exit status.</extracomment>
        <translation>Exit status:</translation>
    </message>
    <message id="cli.exit.ok">
        <source>the window was closed, the listing was written, or help or version was shown (also when the reader of the listing stopped reading early)</source>
        <extracomment>Command-line help: exit status 0.</extracomment>
        <translation>the window was closed, the listing was written, or help or version was shown (also when the reader of the listing stopped reading early)</translation>
    </message>
    <message id="cli.exit.failed">
        <source>a DIRECTORY cannot be opened or read (the others are listed all the same), an entry in it cannot be examined, an output cannot be written, or no display was found</source>
        <extracomment>Command-line help: exit status 1.</extracomment>
        <translation>a DIRECTORY cannot be opened or read (the others are listed all the same), an entry in it cannot be examined, an output cannot be written, or no display was found</translation>
    </message>
    <message id="cli.exit.usage">
        <source>the command line is wrong</source>
        <extracomment>Command-line help: exit status 2.</extracomment>
        <translation>the command line is wrong</translation>
    </message>
    <message id="cli.heading.examples">
        <source>Examples:</source>
        <extracomment>Command-line help: heading of the examples.</extracomment>
        <translation>Examples:</translation>
    </message>
    <message id="cli.help.bugs">
        <source>Report bugs and find news at &lt;%1&gt;.</source>
        <extracomment>Command-line help: the last line; %1 is the maker&apos;s web page.</extracomment>
        <translation>Report bugs and find news at &lt;%1&gt;.</translation>
    </message>
    <message id="cli.version">
        <source>Copyright (C) 2026 %1.
License GPL-3.0-or-later: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</source>
        <extracomment>Output of --version after the first line; %1 is the maker&apos;s name.</extracomment>
        <translation>Copyright (C) 2026 %1.
License GPL-3.0-or-later: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</translation>
    </message>
    <message id="cli.seehelp">
        <source>%1 (see quillon --help)</source>
        <extracomment>Command line, standard error: after a problem with the command line (%1); keep &quot;quillon --help&quot;.</extracomment>
        <translation>%1 (see quillon --help)</translation>
    </message>
    <message id="cli.error.unknownoption">
        <source>unknown option &apos;%1&apos;</source>
        <extracomment>Command line, standard error: %1 is the option as given.</extracomment>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message id="cli.error.needsvalue">
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>Command line, standard error: %1 is the option as given.</extracomment>
        <translation>option &apos;%1&apos; needs a value</translation>
    </message>
    <message id="cli.error.takesnovalue">
        <source>option &apos;%1&apos; takes no value</source>
        <extracomment>Command line, standard error: %1 is the option as given.</extracomment>
        <translation>option &apos;%1&apos; takes no value</translation>
    </message>
    <message id="cli.error.needslisting">
        <source>%1 needs --listing or --pdf</source>
        <extracomment>Command line, standard error: %1 is an option that only a listing without a window takes.</extracomment>
        <translation>%1 needs --listing or --pdf</translation>
    </message>
    <message id="cli.error.onedirectory">
        <source>only one directory can be given, not %1</source>
        <extracomment>Command line, standard error: %1 is how many were given.</extracomment>
        <translation>only one directory can be given, not %1</translation>
    </message>
    <message id="cli.error.value">
        <source>%1 takes %2, not &apos;%3&apos;</source>
        <extracomment>Command line, standard error: %1 is the option, %2 the values it takes, %3 the value given.</extracomment>
        <translation>%1 takes %2, not &apos;%3&apos;</translation>
    </message>
    <message id="cli.error.valuelist">
        <source>%1 or %2</source>
        <extracomment>Command line, standard error: how the values an option takes are joined, %1 all but the last, %2 the last.</extracomment>
        <translation>%1 or %2</translation>
    </message>
    <message id="cli.error.pdftext">
        <source>--pdf prints the text format only</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>--pdf prints the text format only</translation>
    </message>
    <message id="cli.error.onefilesystem">
        <source>--one-file-system needs --recursive</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>--one-file-system needs --recursive</translation>
    </message>
    <message id="cli.error.bothstandardoutput">
        <source>the listing and the PDF cannot both go to standard output</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>the listing and the PDF cannot both go to standard output</translation>
    </message>
    <message id="cli.standardoutput">
        <source>standard output</source>
        <extracomment>Command line, standard error: the name of standard output where it cannot be written.</extracomment>
        <translation>standard output</translation>
    </message>
    <message id="cli.unexamined.one">
        <source>%1 more file could not be examined</source>
        <extracomment>Command line, standard error: after the files named one by one; %1 is 1.</extracomment>
        <translation>%1 more file could not be examined</translation>
    </message>
    <message id="cli.unexamined.many">
        <source>%1 more files could not be examined</source>
        <extracomment>Command line, standard error: after the files named one by one; %1 is how many more.</extracomment>
        <translation>%1 more files could not be examined</translation>
    </message>
    <message id="cli.error.nodisplay">
        <source>no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a desktop, or without one as: xvfb-run -a quillon</source>
        <extracomment>Command line, standard error: the window cannot open; keep the variable names and the command.</extracomment>
        <translation>no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it on a desktop, or without one as: xvfb-run -a quillon</translation>
    </message>
    <message id="cli.error.windowprogram">
        <source>the window program %1 cannot be started: %2</source>
        <extracomment>Command line, standard error: the window program cannot be started; %1 is where it was looked for, %2 the reason.</extracomment>
        <translation>the window program %1 cannot be started: %2</translation>
    </message>
    <message id="cli.option.max-depth">
        <source>with --recursive, enter directories only N levels down: 0 lists each DIRECTORY alone, 1 its sub-directories too, and so on</source>
        <extracomment>Command-line help: --max-depth.</extracomment>
        <translation>with --recursive, enter directories only N levels down: 0 lists each DIRECTORY alone, 1 its sub-directories too, and so on</translation>
    </message>
    <message id="cli.option.exclude">
        <source>leave out every entry whose name matches the shell pattern PATTERN (* ? [...], as find -name matches), a directory with all below it; may be given again</source>
        <extracomment>Command-line help: --exclude. PATTERN is the value&apos;s name as cli.value.pattern gives it.</extracomment>
        <translation>leave out every entry whose name matches the shell pattern PATTERN (* ? [...], as find -name matches), a directory with all below it; may be given again</translation>
    </message>
    <message id="cli.option.dirs-only">
        <source>list directories alone</source>
        <extracomment>Command-line help: --dirs-only.</extracomment>
        <translation>list directories alone</translation>
    </message>
    <message id="cli.value.number">
        <source>N</source>
        <extracomment>Command-line help: the name of --max-depth&apos;s value, in capitals.</extracomment>
        <translation>N</translation>
    </message>
    <message id="cli.value.pattern">
        <source>PATTERN</source>
        <extracomment>Command-line help: the name of --exclude&apos;s value, in capitals.</extracomment>
        <translation>PATTERN</translation>
    </message>
    <message id="cli.format.html">
        <source>for browsing: one self-contained page to open offline, with the folder tree, each folder&apos;s entries with sizes, times and totals, and a search over every name (#q=TEXT in its address)</source>
        <extracomment>Command-line help: the format html.</extracomment>
        <translation>for browsing: one self-contained page to open offline, with the folder tree, each folder&apos;s entries with sizes, times and totals, and a search over every name (#q=TEXT in its address)</translation>
    </message>
    <message id="cli.error.maxdepthrecursive">
        <source>--max-depth needs --recursive</source>
        <extracomment>Command line, standard error.</extracomment>
        <translation>--max-depth needs --recursive</translation>
    </message>
    <message id="cli.error.maxdepthnumber">
        <source>--max-depth takes a number of levels (0 or more), not &apos;%1&apos;</source>
        <extracomment>Command line, standard error: %1 is the value given.</extracomment>
        <translation>--max-depth takes a number of levels (0 or more), not &apos;%1&apos;</translation>
    </message>
    <message id="a11y.list.name">
        <source>File list</source>
        <extracomment>Screen reader: name of the file list (the check-box list of the current folder's entries).</extracomment>
        <translation>File list</translation>
    </message>
    <message id="a11y.list.folder">
        <source>folder</source>
        <extracomment>Screen reader: said after a file list entry that is a sub-folder; its visible text stays as it is.</extracomment>
        <translation>folder</translation>
    </message>
    <message id="a11y.list.parent">
        <source>parent folder</source>
        <extracomment>Screen reader: said after the file list entry that leads to the folder above.</extracomment>
        <translation>parent folder</translation>
    </message>
    <message id="a11y.run.listed">
        <source>%1 entries listed</source>
        <extracomment>Screen reader: spoken once when a listing has ended; %1 is the number of entries written, with digit grouping.</extracomment>
        <translation>%1 entries listed</translation>
    </message>
    <message id="a11y.run.listed.one">
        <source>1 entry listed</source>
        <extracomment>Screen reader: the same for a listing of one entry.</extracomment>
        <translation>1 entry listed</translation>
    </message>
    <message id="a11y.run.stopped">
        <source>stopped after %1 entries</source>
        <extracomment>Screen reader: spoken once when a listing was stopped (ESC) or could not go on; %1 is the number of entries written.</extracomment>
        <translation>stopped after %1 entries</translation>
    </message>
    <message id="a11y.run.stopped.one">
        <source>stopped after 1 entry</source>
        <extracomment>Screen reader: the same after one entry.</extracomment>
        <translation>stopped after 1 entry</translation>
    </message>
    <message id="a11y.about.banner">
        <source>Quillon banner</source>
        <extracomment>Screen reader: the picture at the top of the about window.</extracomment>
        <translation>Quillon banner</translation>
    </message>
</context>
</TS>
