#!/usr/bin/env bash
# Renders the button pictures from their SVG drawings: NAME.png at 16 px and NAME@2x.png at
# 32 px, which Qt takes on a screen at twice the scale. The PNGs are committed, so only a change
# of a drawing needs this (and rsvg-convert from librsvg2-bin); the build itself does not.
set -euo pipefail
cd "$(dirname "$0")"
for drawing in copystructure print save; do
    rsvg-convert --width 16 --height 16 "$drawing.svg" --output "$drawing.png"
    rsvg-convert --width 32 --height 32 "$drawing.svg" --output "$drawing@2x.png"
done
