// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace quillon {

// The shells' completion of the command line, written from the option table and the format
// table by the build, so that every option, letter and value the parser takes is offered and
// nothing else.

// A bash script that defines _quillon and binds it to quillon (bash-completion loads it by the
// command's name).
QString BashCompletion();

// A zsh completion function file (_quillon) made of one _arguments call.
QString ZshCompletion();

} // namespace quillon
