// SPDX-FileCopyrightText: 2026 Quillon Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of a listing as a program of its own, without Qt, so that its start and its peak of
// memory are those of the least a listing must do (bench/benchrun.h):
//
//   listing_floor --floor DIR | --floor-tree DIR | --names-tree DIR

#include "benchrun.h"

int main(int argc, char** argv) {
    const int status = bench::FloorChild(argc, argv);
    if (status < 0) {
        std::fputs("usage: listing_floor --floor DIR | --floor-tree DIR | --names-tree DIR\n",
                   stderr);
        return 2;
    }
    return status;
}
