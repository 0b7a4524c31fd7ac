// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

// The window program, which the command `quillon` hands over to when a window or printed pages
// are wanted.
int main(int argc, char* argv[]) {
    return quillon::Run(argc, argv);
}
