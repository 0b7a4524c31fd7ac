#!/usr/bin/env bash
# Renders the PNG icons from quillon.svg. The PNGs are committed, so only a change of the
# artwork needs this (and rsvg-convert from librsvg2-bin); the build itself does not.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" quillon.svg --output "${size}x${size}/quillon.png"
done
