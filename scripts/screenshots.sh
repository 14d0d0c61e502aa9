#!/usr/bin/env bash
# Takes pictures of the program's windows: prepares the demo installation,
# runs the program under a virtual screen with --screenshots and leaves the
# PNG files in the output folder (default <build folder>/screenshots).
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

if [ ! -x "$build/bin/verixduo" ]; then
  cmake -S . -B "$build"
  cmake --build "$build" --target verixduo -j"$(nproc)"
fi
./scripts/prepare-demo.sh "$target" "$build"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$target/verixduo" --pasta-programa "$target" --screenshots "$out"
echo "screenshots: imagens em $out"
