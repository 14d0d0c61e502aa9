#!/usr/bin/env bash
# Takes pictures of the program's windows: prepares the demo installation,
# runs the screenshot tool (verix-screenshots, tools/screenshots) on it under a
# virtual screen and leaves the PNG files in the output folder (default
# <build folder>/screenshots).
#
#   scripts/screenshots.sh [output folder] [build folder]
#
# The demo installation is ./demo-install unless DEMO_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${2:-$root/build}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
out="${1:-$build/screenshots}"
target="${DEMO_DIR:-$root/demo-install}"

if [ ! -x "$build/bin/verixduo" ] || [ ! -x "$build/bin/verix-screenshots" ]; then
  cmake -S . -B "$build"
  cmake --build "$build" --target verixduo verix-screenshots -j"$(nproc)"
fi
./scripts/prepare-demo.sh "$target" "$build"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/verix-screenshots" --pasta-programa "$target" "$out"
echo "screenshots: imagens em $out"
