// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace quillon {

// The main window's font, "Verdana" 8.25 pt, with DejaVu Sans standing in where Verdana is
// missing: its metrics are close and it ships with every Debian desktop. Printed pages use it
// for their header and footer.
QFont WindowFont();

} // namespace quillon
