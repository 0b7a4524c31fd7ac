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
