#!/usr/bin/env bash
# Cross-builds Verixan for 64-bit Windows into build-windows/ (or the folder
# given), on the libraries of scripts/windows/build-deps.sh.
#
#   scripts/windows/build.sh [build folder] [cmake options...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-windows}"
shift || true

prefix="$("$here/build-deps.sh" | tail -1)"
jobs="${VERIXAN_JOBS:-$(nproc)}"

# Firebird's interface headers are the same for every platform: Debian's,
# copied beside the build so that the Linux include folder stays out of it
# (firebird/Interface.h includes ibase.h, which Debian keeps one folder up).
mkdir -p "$build/firebird-include"
cp -r /usr/include/firebird "$build/firebird-include/"
cp /usr/include/ibase.h /usr/include/iberror.h "$build/firebird-include/"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DVERIXAN_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DFIREBIRD_INCLUDE_DIR="$build/firebird-include" \
  -DLIBXML2_INCLUDE_DIR="$prefix/include/libxml2" \
  -DLIBXML2_LIBRARY="$prefix/lib/libxml2.a" \
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
  -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a \
  "$@"
cmake --build "$build" -j"$jobs"
echo "$build"
