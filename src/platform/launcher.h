// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/mimeapps.h"
#include "shared/replaceable.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace quillon::platform {

// A program to start: never through a shell, so every argument reaches it unchanged, blanks and
// shell characters included.
struct StartRequest {
    QString program;
    QStringList arguments;
    QString workingDirectory;
    // The arguments and the working directory as the file system has them, for paths whose
    // bytes are no text: when given, the program gets these, and the text forms above only
    // describe them. Empty for requests made of text alone.
    QByteArrayList encodedArguments = {};
    QByteArray encodedWorkingDirectory = {};

    bool operator==(const StartRequest&) const = default;
};

// Starts programs. Tests put a recorder in place of the real one. The real one looks up a program
// given by its bare name as FindProgram does, never in the current directory.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False when the program could not be started.
    virtual bool Start(const StartRequest& request) = 0;
};

Launcher& CurrentLauncher();
// Null while the launcher that starts real processes is in use.
Replaceable<Launcher*>& LauncherService();

// The kinds of program that open a document.
enum class DocumentProgram { Paint, TextEditor, WordProcessor };

// The full path of the executable program of a name, looked up only in the absolute
// directories of PATH: ".", an empty entry (which means ".") or a relative directory would find a
// program planted in whatever directory is current, such as the one being listed. A name with a
// "/" counts only when it is an absolute path. Empty when there is no such program.
QString FindProgram(const QString& name);

// The type of file whose program stands for the kind: the user's picture editor is the one
// that opens BMP pictures, the text editor the one for plain text, the word processor the one
// for Word documents.
QString MimeTypeFor(DocumentProgram kind);

// The command that opens a document of the kind: the user's default application for the kind's
// type of file (DefaultCommandFor), or where none is set, ProgramFor's with the file as its one
// argument.
OpeningCommand CommandFor(DocumentProgram kind);

// The first installed program of a short list of common desktop programs for the kind, looked
// up as FindProgram does; xdg-open when none of them is there.
QString ProgramFor(DocumentProgram kind);
QStringList CandidatePrograms(DocumentProgram kind);

} // namespace quillon::platform
