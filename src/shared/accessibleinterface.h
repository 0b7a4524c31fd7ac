// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QObject;

namespace quillon {

// Drops the accessible interface Qt may already have made for object, so that the next one is
// asked of the factories again: a factory that chooses by a property set after the object was
// made (its text set in its constructor makes Qt build an interface at once while a screen
// reader listens) would otherwise never be asked.
void RenewAccessibleInterface(QObject& object);

} // namespace quillon
