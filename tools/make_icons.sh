#!/usr/bin/env bash
# Scales the application's logo into the icon theme's sizes (assets/desktop/icons). Run it again
# after tools/draw_logos.py changed the logo. Needs ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256; do
  convert assets/images/fusion.png -filter Lanczos -resize "${size}x${size}" -strip \
    "PNG32:assets/desktop/icons/quillon-${size}.png"
done
