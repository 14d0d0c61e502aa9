#!/usr/bin/env bash
# Builds the libraries the Windows program needs (Qt, libxml2, libxlsxwriter,
# GoogleTest) for x86_64-w64-mingw32 from Debian's own source packages, into a
# cache folder outside the clone named by a hash of this recipe. A second run
# with the same recipe finds the folder and takes seconds; a changed recipe
# (this script, its patches, the toolchain file) builds a new one.
#
# Prints nothing on standard output but the prefix, last, so callers can do
#   prefix=$(scripts/windows/build-deps.sh | tail -1)
#
# Settings (environment):
#   VERIXAN_WINDOWS_CACHE  where the caches live (default ~/.cache/verixan-windows)
#   VERIXAN_JOBS           parallel jobs (default: the number of processors)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

# The versions this recipe was made and tested with. Debian's archive keeps
# only the newest of each suite: should a point release replace one, the
# fetch below fails naming it, and the pin is moved here with a new test.
QTBASE_VERSION="6.4.2+dfsg-10"
LIBXML2_VERSION="2.9.14+dfsg-1.3~deb12u6"
LIBXLSXWRITER_VERSION="1.1.4-2"
MINGW_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 libz-mingw-w64-dev)
HOST_PACKAGES=(cmake ninja-build make patch xz-utils dpkg-dev
  qt6-base-dev qt6-base-dev-tools libgtest-dev qt6-translations-l10n)

log() { echo "windows-deps: $*" >&2; }

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  log "installing ${missing[*]}"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
install_packages "${MINGW_PACKAGES[@]}" "${HOST_PACKAGES[@]}"

cache_root="${VERIXAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/verixan-windows}"
recipe_hash="$(cat "$here/build-deps.sh" "$here"/patches/*.patch "$root/cmake/mingw-w64-x86_64.cmake" \
  <(x86_64-w64-mingw32-g++-posix --version | head -1) | sha256sum | cut -c1-16)"
prefix="$cache_root/deps-$recipe_hash"
# One build at a time per cache: a second caller waits for the first.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  log "cached in $prefix"
  echo "$prefix"
  exit 0
fi

jobs="${VERIXAN_JOBS:-$(nproc)}"
work="$cache_root/work-$recipe_hash"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32

# Debian's source packages through a source list of our own: the machine's
# own archives (from its apt sources) as deb-src, in folders of this cache,
# so the system's apt state is left as it is. apt checks the checksums.
apt_dir="$work/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q '^Types:.*\bdeb\b' "$f" || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -nE 's/^deb (.*)/deb-src \1/p' "$f"
done > "$apt_dir/parts/from-lists.list"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root)
log "reading the source indexes"
apt-get "${apt_opts[@]}" update -qq >&2
mkdir -p "$work/src"
fetch_source() {
  log "fetching the source of $1 $2"
  if ! (cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "$1=$2" >&2); then
    log "the archive has no $1 $2: move the pin in $0"
    exit 1
  fi
}
fetch_source qt6-base "$QTBASE_VERSION"
fetch_source libxml2 "$LIBXML2_VERSION"
fetch_source libxlsxwriter "$LIBXLSXWRITER_VERSION"

# Runtime of the toolchain the DLLs and programs link against.
mkdir -p "$prefix/bin"
gcc_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" "/usr/$triple/lib/libwinpthread-1.dll" "$prefix/bin/"

# zlib: Debian's cross-built package, linked statically.
zlib_opts=(-DZLIB_INCLUDE_DIR="/usr/$triple/include" -DZLIB_LIBRARY="/usr/$triple/lib/libz.a")

log "libxml2: building (static, no network, no iconv: the program converts its own encodings)"
cmake -S "$(echo "$work/src/libxml2-"*/)" -B "$work/libxml2" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
  -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_TESTS=OFF \
  -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_LZMA=OFF \
  -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_MODULES=OFF \
  -DLIBXML2_WITH_CATALOG=OFF -DLIBXML2_WITH_DEBUG=OFF -DLIBXML2_WITH_THREADS=ON \
  -DLIBXML2_WITH_ZLIB=ON "${zlib_opts[@]}" >"$work/libxml2.log" 2>&1 \
  && cmake --build "$work/libxml2" -j"$jobs" >>"$work/libxml2.log" 2>&1 \
  && cmake --install "$work/libxml2" >>"$work/libxml2.log" 2>&1 \
  || { tail -40 "$work/libxml2.log" >&2; exit 1; }

log "libxlsxwriter: building (static)"
cmake -S "$(echo "$work/src/libxlsxwriter-"*/)" -B "$work/xlsx" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF \
  -DBUILD_EXAMPLES=OFF -DUSE_SYSTEM_MINIZIP=OFF "${zlib_opts[@]}" >"$work/xlsx.log" 2>&1 \
  && cmake --build "$work/xlsx" -j"$jobs" >>"$work/xlsx.log" 2>&1 \
  && cmake --install "$work/xlsx" >>"$work/xlsx.log" 2>&1 \
  || { tail -40 "$work/xlsx.log" >&2; exit 1; }

log "GoogleTest: building (static) from /usr/src/googletest"
cmake -S /usr/src/googletest -B "$work/gtest" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF \
  >"$work/gtest.log" 2>&1 \
  && cmake --build "$work/gtest" -j"$jobs" >>"$work/gtest.log" 2>&1 \
  && cmake --install "$work/gtest" >>"$work/gtest.log" 2>&1 \
  || { tail -40 "$work/gtest.log" >&2; exit 1; }

log "Qt: patching and configuring qtbase (the longest step: about 56 CPU-minutes)"
qt_src="$(echo "$work/src/qt6-base-"*/)"
for p in "$here"/patches/qtbase-*.patch; do
  patch -d "$qt_src" -p1 --forward -s < "$p" >&2
done
cmake -S "$qt_src" -B "$work/qt" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
  -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
  -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_pkg_config=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_libjpeg=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF \
  >"$work/qt-configure.log" 2>&1 || { tail -60 "$work/qt-configure.log" >&2; exit 1; }
cmake --build "$work/qt" -j"$jobs" >"$work/qt-build.log" 2>&1 || { grep -B5 -A20 -m3 'error' "$work/qt-build.log" >&2 || tail -60 "$work/qt-build.log" >&2; exit 1; }
cmake --install "$work/qt" >"$work/qt-install.log" 2>&1 || { tail -40 "$work/qt-install.log" >&2; exit 1; }

# Qt's Portuguese texts (the standard buttons of the message boxes): the .qm
# files are the same on every platform.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$prefix/translations/"

touch "$prefix/.complete"
rm -rf "$work"
# Older recipes' caches are let go.
find "$cache_root" -maxdepth 1 \( -name 'deps-*' -o -name 'work-*' \) ! -name "deps-$recipe_hash" -exec rm -rf {} + 2>/dev/null || true
log "built in $prefix"
echo "$prefix"
