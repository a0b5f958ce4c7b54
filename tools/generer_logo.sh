#!/bin/sh
# Regenerates data/branding/logo.png, the placeholder logo: a teal element tile with "Zv",
# a small number and the brand name. 320 x 320 pixels, so the header band's one-in-ten
# reduction gives 32 x 32. Needs ImageMagick (convert) and the DejaVu fonts.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
sortie="$racine/data/branding/logo.png"
mkdir -p "$(dirname "$sortie")"
convert -size 320x320 xc:none \
  -fill '#136868' -draw 'roundrectangle 8,12 312,316 44,44' \
  -fill '#1a8a8a' -draw 'roundrectangle 8,4 312,306 44,44' \
  -fill none -stroke '#ffffff' -strokewidth 6 -draw 'roundrectangle 26,22 294,288 30,30' \
  -stroke none -fill '#ffffff' -font DejaVu-Sans-Bold \
  -pointsize 36 -gravity northwest -annotate +48+36 '30' \
  -pointsize 150 -gravity center -annotate +0-10 'Zv' \
  -pointsize 34 -gravity south -annotate +0+44 'ZORVANE' \
  -strip -depth 8 -define png:exclude-chunks=date,time "PNG32:$sortie.tmp.png"
mv "$sortie.tmp.png" "$sortie"
echo "$sortie"
