#!/usr/bin/env bash
# Draws the program's Windows icon (packaging/windows/verixan.ico) with
# ImageMagick after packaging/verixan.svg: Debian's ImageMagick reads no SVG
# without an extra coder, so the picture's few shapes are drawn here at 256
# pixels (four times the SVG's 64-unit grid) and scaled to the icon's sizes.
# The .ico is kept in the repository; run this again after changing the SVG.
#
#   scripts/windows/make-icon.sh [output .ico]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/packaging/windows/verixan.ico}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The teal band: a vertical gradient inside a rounded square.
convert -size 256x256 gradient:'#53a6a7-#408080' "$work/band.png"
convert -size 256x256 xc:none -fill white -draw 'roundrectangle 8,8 247,247 40,40' "$work/mask.png"
convert "$work/band.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/base.png"

# Two sheets, their rows, the marked row and the arrow between them.
bars=""
for y in 17 24 31 38 45; do
  top=$((y * 4)); bottom=$((y * 4 + 11))
  bars+="rectangle 48,$top 103,$bottom "
  [ "$y" -ne 31 ] && bars+="rectangle 152,$top 207,$bottom "
done
convert "$work/base.png" \
  -stroke '#2f5f5f' -strokewidth 4 -fill '#efefe6' \
  -draw 'roundrectangle 36,48 115,207 8,8' -draw 'roundrectangle 140,48 219,207 8,8' \
  -stroke none -fill '#8fa0a0' -draw "$bars" \
  -fill '#ff0000' -draw 'rectangle 144,120 215,139' \
  -fill '#a00000' -draw 'rectangle 180,120 215,139' \
  -fill '#ffc73c' -draw 'roundrectangle 110,124 146,136 6,6' \
  "$work/icon-256.png"

# The small sizes as bitmaps (ImageMagick's .ico), the 256-pixel one as a PNG
# inside the same file, as Windows takes it (a bitmap of that size would be
# 256 KB on its own).
files=()
for s in 64 48 32 24 16; do
  convert "$work/icon-256.png" -filter Lanczos -resize "${s}x${s}" "$work/icon-$s.png"
  files+=("$work/icon-$s.png")
done
convert "${files[@]}" "$work/small.ico"
convert "$work/icon-256.png" -strip "PNG32:$work/big.png"
python3 - "$work/small.ico" "$work/big.png" "$out" <<'PY'
import struct, sys
small = open(sys.argv[1], "rb").read()
big = open(sys.argv[2], "rb").read()
count = struct.unpack_from("<HHH", small)[2]
entries = [list(struct.unpack_from("<BBBBHHII", small, 6 + 16 * i)) for i in range(count)]
images = [small[e[7]:e[7] + e[6]] for e in entries]
entries.insert(0, [0, 0, 0, 0, 1, 32, len(big), 0])  # 0 x 0 stands for 256 x 256
images.insert(0, big)
offset = 6 + 16 * len(entries)
out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
for e, data in zip(entries, images):
    e[6], e[7] = len(data), offset
    out += struct.pack("<BBBBHHII", *e)
    offset += len(data)
for data in images:
    out += data
open(sys.argv[3], "wb").write(out)
PY
echo "$out"
