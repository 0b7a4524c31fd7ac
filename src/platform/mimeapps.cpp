// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/mimeapps.h"

#include "platform/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace quillon::platform {
namespace {

using KeyGroup = std::map<QString, QString>;

// One group of a key file (desktop entries, mimeapps.list, mimeinfo.cache): its keys and their
// values as written, escapes left in. The first of a key counts.
KeyGroup ReadGroup(const QString& path, QStringView wanted) {
    KeyGroup keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return keys;
    }
    const QString text = QString::fromUtf8(file.readAll());
    bool inGroup = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            inGroup = line.endsWith(u']') && line.sliced(1, line.size() - 2) == wanted;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0) {
            keys.emplace(line.left(equals).trimmed().toString(),
                         line.mid(equals + 1).trimmed().toString());
        }
    }
    return keys;
}

QString Value(const KeyGroup& keys, const QString& key) {
    const auto found = keys.find(key);
    return found == keys.end() ? QString() : found->second;
}

// A string value's escapes: \s, \n, \t, \r and \\.
QString Unescaped(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's':
            text += u' ';
            break;
        case 'n':
            text += u'\n';
            break;
        case 't':
            text += u'\t';
            break;
        case 'r':
            text += u'\r';
            break;
        case '\\':
            text += u'\\';
            break;
        default:
            // Not a string escape: left for the Exec line's own quoting.
            text += u'\\';
            text += value[i];
        }
    }
    return text;
}

// An Exec line's arguments: blanks separate them, double quotes group them, and within quotes a
// backslash makes the next of " ` $ \ plain. Nothing for an unclosed quote.
std::optional<QStringList> SplitExec(const QString& exec) {
    QStringList arguments;
    QString current;
    bool started = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u' ' || c == u'\t') {
            if (started) {
                arguments.append(current);
                current.clear();
                started = false;
            }
        } else if (c == u'"') {
            quoted = true;
            started = true;
        } else {
            current += c;
            started = true;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (started) {
        arguments.append(current);
    }
    return arguments;
}

bool IsFileCode(QStringView argument) {
    return argument == u"%f" || argument == u"%F" || argument == u"%u" || argument == u"%U";
}

// The other field codes within an argument; nothing where one asks for the file inside a
// longer argument, which a command of one file argument cannot give.
std::optional<QString> Expanded(const QString& argument, const DesktopEntryValues& values) {
    QString text;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%' || i + 1 == argument.size()) {
            text += argument[i];
            continue;
        }
        switch (argument[++i].unicode()) {
        case '%':
            text += u'%';
            break;
        case 'c':
            text += values.name;
            break;
        case 'k':
            text += values.location;
            break;
        case 'f':
        case 'F':
        case 'u':
        case 'U':
            return std::nullopt;
        default:
            break; // deprecated or unknown: dropped
        }
    }
    return text;
}

QString DirectoryFrom(const char* variable, const QString& homeRelative) {
    const QString value = qEnvironmentVariable(variable);
    // Relative paths in these variables are not valid and are passed over.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value)
                                       : QDir::homePath() + u'/' + homeRelative;
}

QStringList DirectoriesFrom(const char* variable, const QStringList& fallback) {
    QStringList directories;
    const QStringList entries = qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (QDir::isAbsolutePath(entry)) {
            directories.append(QDir::cleanPath(entry));
        }
    }
    return directories.isEmpty() ? fallback : directories;
}

// The applications directories, most important first: the user's, then the system's.
QStringList ApplicationDirectories() {
    QStringList directories{DirectoryFrom("XDG_DATA_HOME", QStringLiteral(".local/share"))};
    directories += DirectoriesFrom(
        "XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (QString& directory : directories) {
        directory += QStringLiteral("/applications");
    }
    return directories;
}

// A desktop file ID names its file relative to an applications directory, with "/" written as
// "-": "kde4-kate.desktop" may be kde4/kate.desktop.
QString EntryFileIn(const QString& directory, const QString& id) {
    const QString direct = directory + u'/' + id;
    if (QFileInfo(direct).isFile()) {
        return direct;
    }
    for (qsizetype dash = id.indexOf(u'-'); dash > 0; dash = id.indexOf(u'-', dash + 1)) {
        const QString subdirectory = directory + u'/' + id.left(dash);
        if (QFileInfo(subdirectory).isDir()) {
            const QString found = EntryFileIn(subdirectory, id.mid(dash + 1));
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

// The command of an installed application by its desktop file ID. The first directory that has
// the entry decides, so a user's hidden copy hides the system's.
std::optional<OpeningCommand> CommandOfApplication(const QString& id,
                                                   const QStringList& applicationDirectories) {
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(u'/')) {
        return std::nullopt;
    }
    QString path;
    for (const QString& directory : applicationDirectories) {
        path = EntryFileIn(directory, id);
        if (!path.isEmpty()) {
            break;
        }
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const KeyGroup entry = ReadGroup(path, u"Desktop Entry");
    // A program that needs a terminal would open nothing when started on its own.
    if (Value(entry, QStringLiteral("Type")) != u"Application" ||
        Value(entry, QStringLiteral("Hidden")) == u"true" ||
        Value(entry, QStringLiteral("Terminal")) == u"true") {
        return std::nullopt;
    }
    const QString tryExec = Unescaped(Value(entry, QStringLiteral("TryExec")));
    if (!tryExec.isEmpty() && FindProgram(tryExec).isEmpty()) {
        return std::nullopt;
    }
    auto command = CommandFromExec(Value(entry, QStringLiteral("Exec")),
                                   {Unescaped(Value(entry, QStringLiteral("Name"))),
                                    Unescaped(Value(entry, QStringLiteral("Icon"))), path});
    if (!command) {
        return std::nullopt;
    }
    command->program = FindProgram(command->program);
    if (command->program.isEmpty()) {
        return std::nullopt;
    }
    return command;
}

// The first installed application that a list file names for the type.
std::optional<OpeningCommand> FromListFile(const QString& path, QStringView group,
                                           const QString& mimeType,
                                           const QStringList& applicationDirectories) {
    const QStringList ids = Value(ReadGroup(path, group), mimeType).split(u';', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        if (auto command = CommandOfApplication(id.trimmed(), applicationDirectories)) {
            return command;
        }
    }
    return std::nullopt;
}

} // namespace

QStringList OpeningCommand::ArgumentsFor(const QString& file) const {
    QStringList withFile = arguments;
    withFile.insert(fileIndex, file);
    return withFile;
}

std::optional<OpeningCommand> CommandFromExec(const QString& exec,
                                              const DesktopEntryValues& values) {
    const auto split = SplitExec(Unescaped(exec));
    if (!split) {
        return std::nullopt;
    }
    QStringList words;
    std::optional<qsizetype> fileIndex;
    for (const QString& argument : *split) {
        if (IsFileCode(argument)) {
            // One file: a second file code is dropped.
            if (!fileIndex) {
                fileIndex = words.size();
            }
        } else if (argument == u"%i") {
            if (!values.icon.isEmpty()) {
                words << QStringLiteral("--icon") << values.icon;
            }
        } else if (const auto expanded = Expanded(argument, values)) {
            words.append(*expanded);
        } else {
            return std::nullopt;
        }
    }
    if (words.isEmpty() || words.first().isEmpty() || fileIndex == 0) {
        return std::nullopt;
    }
    OpeningCommand command;
    command.program = words.takeFirst();
    command.arguments = words;
    command.fileIndex = fileIndex ? *fileIndex - 1 : words.size();
    return command;
}

std::optional<OpeningCommand> DefaultCommandFor(const QString& mimeType) {
    const QStringList applications = ApplicationDirectories();
    QStringList listDirectories{DirectoryFrom("XDG_CONFIG_HOME", QStringLiteral(".config"))};
    listDirectories += DirectoriesFrom("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    listDirectories += applications;
    QStringList desktops;
    const QStringList current =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const QString& desktop : current) {
        desktops.append(desktop.toLower());
    }
    for (const QString& directory : std::as_const(listDirectories)) {
        for (const QString& desktop : std::as_const(desktops)) {
            if (auto command =
                    FromListFile(directory + u'/' + desktop + QStringLiteral("-mimeapps.list"),
                                 u"Default Applications", mimeType, applications)) {
                return command;
            }
        }
        if (auto command = FromListFile(directory + QStringLiteral("/mimeapps.list"),
                                        u"Default Applications", mimeType, applications)) {
            return command;
        }
    }
    // Older systems: the defaults list, then what the installed applications claim.
    for (const QString& directory : applications) {
        if (auto command = FromListFile(directory + QStringLiteral("/defaults.list"),
                                        u"Default Applications", mimeType, applications)) {
            return command;
        }
        if (auto command = FromListFile(directory + QStringLiteral("/mimeinfo.cache"),
                                        u"MIME Cache", mimeType, applications)) {
            return command;
        }
    }
    return std::nullopt;
}

} // namespace quillon::platform
