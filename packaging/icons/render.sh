#!/usr/bin/env bash
# Renders the wizard's icon (bugnote.svg) into the PNG sizes the package installs. Run after
# changing the drawing; needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" bugnote.svg -o "bugnote-$size.png"
done
