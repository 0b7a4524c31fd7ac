// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/argumentparser_p.h"

#include "platform/direntries.h"
#include "shared/interfacetexts.h"

namespace quillon {
namespace {

// The options every Qt program takes, as QGuiApplication, QApplication and the X11 platform
// read them: these with a value after them, the others alone.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
// Splits the program's command-line bytes into operands, the program's own options, the options Qt
// reads, and at most one error message. Parse walks the list with the cursor m_next, which
// NextValue also advances when an option takes the following argument as its value. Parsing stops
// at the first error. After "--", a program option wins over a Qt option of the same name. After a
// single dash, Qt names are tried first and what is left is read as a cluster of letters. Qt
// options are always passed on with one dash, whichever form was given.
constexpr const char* kQtFlags[] = {
    "reverse", "widgetcount", "testability", "nograb", "dograb", "qdevel", "qdebug",
};

bool Listed(const auto& names, const QByteArray& name) {
    for (const char* listed : names) {
        if (name == listed) {
            return true;
        }
    }
    return false;
}

// An option name or value as a message shows it: in one line.
QString Shown(const QByteArray& text) {
    return platform::ShownName(text);
}

class Parser {
public:
    Parser(const QByteArrayList& arguments, std::span<const CommandOption> options)
        : m_arguments(arguments), m_options(options) {}

    ParsedArguments Parse() {
        bool optionsEnded = false;
        for (m_next = 0; m_next < m_arguments.size() && m_result.error.isEmpty();) {
            const QByteArray& argument = m_arguments[m_next++];
            // An argument shorter than two bytes, such as "-" or an empty one, is an operand, and
            // after "--" every argument is.
            if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
                m_result.operands.append(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument.startsWith("--")) {
                LongOption(argument.mid(2), QByteArrayLiteral("--"));
            } else if (!QtOption(argument.mid(1), QByteArrayLiteral("-"))) {
                Letters(argument.mid(1));
            }
        }
        // The result is moved out, so each Parser is parsed only once.
        return std::move(m_result);
    }

private:
    const CommandOption* Find(const QByteArray& name) const {
        for (const CommandOption& option : m_options) {
            if (name == option.name) {
                return &option;
            }
        }
        return nullptr;
    }

    const CommandOption* FindLetter(char letter) const {
        for (const CommandOption& option : m_options) {
            // A letter of 0 marks an option with no short form, so it never matches.
            if (option.letter != 0 && option.letter == letter) {
                return &option;
            }
        }
        return nullptr;
    }

    // The value of an option given without "=": the next argument, whatever it looks like.
    std::optional<QByteArray> NextValue(const QByteArray& spelling) {
        // At the end of the list an error is set and nullopt returned, and callers then drop that
        // option.
        if (m_next >= m_arguments.size()) {
            m_result.error = SeeHelp(LoadText("cli.error.needsvalue").arg(Shown(spelling)));
            return std::nullopt;
        }
        return m_arguments[m_next++];
    }

    void LongOption(const QByteArray& word, const QByteArray& dashes) {
        const qsizetype equals = word.indexOf('=');
        const QByteArray name = equals < 0 ? word : word.left(equals);
        const CommandOption* option = Find(name);
        if (option == nullptr) {
            // A name the program does not know may still be a Qt option given with two dashes,
            // such as "--style Fusion".
            if (!QtOption(word, dashes)) {
                m_result.error =
                    SeeHelp(LoadText("cli.error.unknownoption").arg(Shown(dashes + name)));
            }
            return;
        }
        GivenOption given{name, std::nullopt};
        if (equals >= 0) {
            // "=" on an option without a value is an error rather than ignored, while "--name=" on
            // one with a value gives an empty value.
            if (!option->TakesValue()) {
                m_result.error =
                    SeeHelp(LoadText("cli.error.takesnovalue").arg(Shown(dashes + name)));
                return;
            }
            given.value = word.mid(equals + 1);
        } else if (option->TakesValue()) {
            given.value = NextValue(dashes + name);
            if (!given.value) {
                return;
            }
        }
        m_result.options.push_back(std::move(given));
    }

    // Takes a Qt option ("style", "style=Fusion", "reverse"); false when the word is none.
    bool QtOption(const QByteArray& word, const QByteArray& dashes) {
        const qsizetype equals = word.indexOf('=');
        const QByteArray name = equals < 0 ? word : word.left(equals);
        // A flag written with "=" is no flag here. "reverse=1" is not taken; after one dash it
        // falls through to Letters.
        if (equals < 0 && Listed(kQtFlags, name)) {
            m_result.qtArguments << '-' + name;
            return true;
        }
        if (!Listed(kQtOptionsWithValue, name)) {
            return false;
        }
        std::optional<QByteArray> value;
        if (equals >= 0) {
            value = word.mid(equals + 1);
        } else {
            value = NextValue(dashes + name);
        }
        if (value) {
            m_result.qtArguments << '-' + name << *value;
        }
        // Returns true even when the value is missing, so the caller adds no second error over the
        // one NextValue set.
        return true;
    }

    void Letters(const QByteArray& letters) {
        for (const char letter : letters) {
            const CommandOption* option = FindLetter(letter);
            // Letters stand only for options without a value; one that takes a value is reported
            // like an unknown letter. For example, "-ab" with both letters known gives two
            // options, each recorded under its long name.
            if (option == nullptr || option->TakesValue()) {
                m_result.error = SeeHelp(
                    LoadText("cli.error.unknownoption").arg(Shown(QByteArray("-") + letter)));
                return;
            }
            m_result.options.push_back({QByteArray(option->name), std::nullopt});
        }
    }

    // The list is held by reference and must outlive the Parser, as it does within ParseArguments.
    const QByteArrayList& m_arguments;
    std::span<const CommandOption> m_options;
    qsizetype m_next = 0;
    ParsedArguments m_result;
};

} // namespace

ParsedArguments ParseArguments(const QByteArrayList& arguments,
                               std::span<const CommandOption> options) {
    return Parser(arguments, options).Parse();
}

} // namespace quillon
