// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the shells' completion files from the option table: writecompletions BASH_FILE ZSH_FILE.

#include "app/completionscripts_p.h"
#include "shared/interfacetexts.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

bool Write(const char* path, const QString& text) {
    QSaveFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: writecompletions BASH_FILE ZSH_FILE\n", stderr);
        return 2;
    }
    // The descriptions zsh shows are the help's, in English whatever the builder's language.
    quillon::SetInterfaceLanguage(quillon::Language::English);
    if (!Write(argv[1], quillon::BashCompletion()) || !Write(argv[2], quillon::ZshCompletion())) {
        std::fputs("writecompletions: cannot write the completion files\n", stderr);
        return 1;
    }
    return 0;
}
