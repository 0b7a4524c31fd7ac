// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/direntries.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

#include <vector>

namespace quillon::platform {

// Name order, the order the file list shows its entries in: without regard to case (names
// compared case-folded, code unit by code unit); names equal in that keep the order the
// directory yields them. The kernel yields names in hash order, which no reader can use.
QString NameOrderKey(const QString& name);
// The positions of the names in name order. Directory names are ordered as the file list orders
// its directory entries, which the directory request writes in brackets ("[name]"): so "a b"
// comes before "a" there, as "[a b]" sorts before "[a]".
enum class NameKind { File, Directory };
std::vector<std::size_t> NameOrder(const std::vector<QString>& names, NameKind kind);
// The positions of raw file names in name order, as NameOrder orders their shown names: names
// is each raw name followed by a NUL, starts where each begins.
std::vector<std::uint32_t> FileNameOrder(const QByteArray& names,
                                         const std::vector<qsizetype>& starts);
// A raw name of such a block, without its NUL.
QByteArrayView RawNameAt(const QByteArray& names, const std::vector<qsizetype>& starts,
                         std::size_t entry);

// The full path of an entry of a directory, with one separator between them also at the root.
QString JoinPath(const QString& directory, const QString& name);

} // namespace quillon::platform
