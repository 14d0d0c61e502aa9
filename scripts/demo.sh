#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo installation and starts
# the program in it.
#
#   scripts/demo.sh [installation folder]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
target="${1:-$root/demo-install}"

./scripts/install-deps.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
./scripts/prepare-demo.sh "$target" "$root/build"
target="$(cd "$target" && pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: não há tela (DISPLAY vazio); o programa roda sob xvfb-run, sem janela visível."
  echo "demo: para ver as janelas, rode ./scripts/screenshots.sh e abra as imagens PNG geradas."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$target/verixduo" --pasta-programa "$target"
fi
exec "$target/verixduo" --pasta-programa "$target"
