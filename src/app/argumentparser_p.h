// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/optiontable_p.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace quillon {

struct GivenOption {
    // The long name, as in its CommandOption.
    QByteArray name;
    std::optional<QByteArray> value;
};

// The arguments sorted into the program's options, Qt's own options and the operands, all as the
// bytes they are.
struct ParsedArguments {
    // The program's options in the order given; a later one of the same name counts.
    std::vector<GivenOption> options;
    QByteArrayList operands;
    // Qt's own options in the form Qt reads them ("-style", "Fusion"), for the application
    // object: every Qt program takes them, before "--" as it does, with one dash or two.
    QByteArrayList qtArguments;
    // The first thing wrong, in one line; the rest is then not read.
    QString error;
};

// Sorts the arguments (without the program's name). Long options take their value from the
// next argument or after "="; one-letter options can be given together ("-vh"); "--" ends the
// options, and "-" alone is an operand. Looks at nothing but the arguments.
ParsedArguments ParseArguments(const QByteArrayList& arguments,
                               std::span<const CommandOption> options);

} // namespace quillon
