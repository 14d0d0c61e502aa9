#!/usr/bin/env bash
# Makes the Windows packages from a cross-build (scripts/windows/build.sh):
# stages the installed tree and packs it as Verixan-<version>-win64.zip and as
# the installer Verixan-<version>-setup.exe (NSIS, packaging/windows/verixan.nsi),
# both in <build folder>/package/.
#
#   scripts/windows/package.sh [build folder]     (default: build-windows)
#
# The tree is what goes into the accounting system's folder: the two programs,
# the Qt DLLs and the plugins the program loads, the MinGW runtime, qt.conf,
# Qt's Portuguese texts, VERIXAN.INI, and under Verixan\ the LEIA-ME, the
# licences and the demo schemas and samples. Nothing of the tests, the tools
# or the test doubles. Every DLL a staged program or DLL imports must be staged
# too or be one of Windows' own: the script stops otherwise.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-windows}"
triple=x86_64-w64-mingw32

log() { echo "package: $*" >&2; }
die() { log "$*"; exit 1; }

for tool in makensis zip "$triple-objdump" "$triple-strip"; do
  command -v "$tool" >/dev/null || die "falta $tool (apt install nsis zip binutils-mingw-w64-x86-64)"
done

# The two programs, built when missing or out of date.
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$here/build.sh" "$build" >&2
fi
build="$(cd "$build" && pwd)"
cmake --build "$build" --target verixduo verixduo-compare -j"${VERIXAN_JOBS:-8}" >&2

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
prefix="$(cache_value VERIXAN_WINDOWS_PREFIX)"
version="$(cache_value CMAKE_PROJECT_VERSION)"
[ -d "$prefix/bin" ] || die "$build não é uma compilação para Windows (scripts/windows/build.sh)"
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "versão do projeto inesperada: '$version'"

out="$build/package"
name="Verixan-$version-win64"
stage="$out/$name"
rm -rf "$out"
mkdir -p "$stage"

# Programs and libraries, without their symbols.
install_pe() { # <file> <folder in the tree>
  mkdir -p "$stage/$2"
  cp "$1" "$stage/$2/"
  "$triple-strip" --strip-unneeded "$stage/$2/$(basename "$1")"
}
install_pe "$build/bin/VERIXDUO.EXE" .
install_pe "$build/bin/verixduo-compare.exe" .
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport libstdc++-6 libgcc_s_seh-1 libwinpthread-1; do
  install_pe "$prefix/bin/$dll.dll" .
done
# The plugins: the window system, the Windows look, and the picture formats
# a logo in the database may come in (PNG and BMP are built into Qt6Gui).
install_pe "$prefix/plugins/platforms/qwindows.dll" platforms
install_pe "$prefix/plugins/styles/qwindowsvistastyle.dll" styles
install_pe "$prefix/plugins/imageformats/qjpeg.dll" imageformats
install_pe "$prefix/plugins/imageformats/qgif.dll" imageformats
if [ -d "$prefix/plugins/printsupport" ]; then
  for p in "$prefix"/plugins/printsupport/*.dll; do install_pe "$p" printsupport; done
fi

# Text files the way Windows' Notepad shows them: CRLF line ends.
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1"; }
with_version() { sed "s/@VERSION@/$version/g"; }

cp "$root/packaging/windows/qt.conf" "$stage/qt.conf"
mkdir -p "$stage/translations"
cp "$prefix/translations/qtbase_pt_BR.qm" "$stage/translations/"
cp "$root/demo/VERIXAN.INI" "$stage/VERIXAN.INI"

mkdir -p "$stage/Verixan/licencas"
crlf "$root/packaging/windows/LEIA-ME.txt" | with_version > "$stage/Verixan/LEIA-ME.txt"
crlf "$root/packaging/windows/LICENCAS.txt" | with_version > "$stage/Verixan/licencas/LEIA-ME.txt"
licence() { # <name in the tree> <Debian file>
  [ -f "$2" ] || die "falta $2 (o pacote Debian correspondente está instalado?)"
  crlf "$2" > "$stage/Verixan/licencas/$1.txt"
}
licence Qt-6 /usr/share/doc/libqt6core6/copyright
licence LGPL-3 /usr/share/common-licenses/LGPL-3
licence GPL-3 /usr/share/common-licenses/GPL-3
licence libxml2 /usr/share/doc/libxml2/copyright
licence libxlsxwriter /usr/share/doc/libxlsxwriter4/copyright
licence MPL-2.0 /usr/share/common-licenses/MPL-2.0
licence zlib /usr/share/doc/libz-mingw-w64-dev/copyright
licence GCC-runtime /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
licence MinGW-w64 /usr/share/doc/mingw-w64-x86-64-dev/copyright

demo="$stage/Verixan/demonstracao"
mkdir -p "$demo"
cp -r "$root/demo/xsd" "$demo/xsd"
cp -r "$root/demo/samples" "$demo/exemplos"

# Every import of every staged PE file is staged or Windows' own. fbclient.dll
# is the Firebird client of the workstation, which the accounting system installs.
staged_dlls="$(cd "$stage" && find . -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z' | sort -u)"
system_dll() {
  case "$1" in
    api-ms-win-*|ext-ms-win-*) return 0 ;;
    kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|shell32.dll|ole32.dll|oleaut32.dll|comdlg32.dll|\
    winspool.drv|version.dll|msvcrt.dll|ws2_32.dll|bcrypt.dll|userenv.dll|mpr.dll|netapi32.dll|\
    uxtheme.dll|dwmapi.dll|imm32.dll|winmm.dll|shlwapi.dll|comctl32.dll|uuid.dll|setupapi.dll|\
    wtsapi32.dll|d3d9.dll|d3d11.dll|dxgi.dll|dwrite.dll|d2d1.dll|authz.dll|ntdll.dll|crypt32.dll|\
    secur32.dll|iphlpapi.dll|shcore.dll|fbclient.dll) return 0 ;;
  esac
  return 1
}
missing=""
while IFS= read -r pe; do
  while IFS= read -r dep; do
    dep="$(echo "$dep" | tr 'A-Z' 'a-z')"
    if ! grep -qxF "$dep" <<<"$staged_dlls" && ! system_dll "$dep"; then
      missing+="  ${pe#"$stage"/} importa $dep"$'\n'
    fi
  done < <("$triple-objdump" -p "$pe" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$stage" \( -iname '*.exe' -o -iname '*.dll' \))
[ -z "$missing" ] || die "bibliotecas que faltam no pacote:"$'\n'"$missing"

# Nothing of the tests or the tools: a name that says so stops the package.
if find "$stage" -iname '*test*' -o -iname '*double*' -o -iname '*screenshot*' -o -iname 'gtest*' \
  | grep -v '/demonstracao/' | grep -q .; then
  die "o pacote contém testes ou ferramentas: $(find "$stage" -iname '*test*' | head -3)"
fi

# The portable zip: the tree in a folder of its own name.
log "zip"
(cd "$out" && zip -q -r -X "$name.zip" "$name")

# The installer: the files as NSIS lines (VERIXAN.INI apart: it is never
# replaced), and the lines that remove them again, folders deepest first.
files_nsh="$out/files.nsh"
unfiles_nsh="$out/unfiles.nsh"
winpath() { echo "${1//\//\\}"; }
{
  (cd "$stage" && find . -type d | sort) | while IFS= read -r d; do
    rel="${d#./}"; [ "$d" = "." ] && rel=""
    files="$(cd "$stage/$d" && find . -maxdepth 1 -type f ! -name VERIXAN.INI -printf '%f\n' | sort)"
    [ -n "$files" ] || continue
    echo "SetOutPath \"\$INSTDIR${rel:+\\$(winpath "$rel")}\""
    while IFS= read -r f; do echo "File \"$stage/${rel:+$rel/}$f\""; done <<<"$files"
  done
} > "$files_nsh"
{
  (cd "$stage" && find . -type f ! -name VERIXAN.INI | sort) | while IFS= read -r f; do
    echo "Delete \"\$INSTDIR\\$(winpath "${f#./}")\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while IFS= read -r d; do
    echo "RMDir \"\$INSTDIR\\$(winpath "${d#./}")\""
  done
} > "$unfiles_nsh"
size_kb="$(du -sk --apparent-size "$stage" | cut -f1)"

log "instalador NSIS"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files_nsh" \
  -DUNFILES="$unfiles_nsh" -DSIZE_KB="$size_kb" -DOUTFILE="$out/Verixan-$version-setup.exe" \
  "$root/packaging/windows/verixan.nsi" >&2

log "pronto em $out"
ls -l "$out/$name.zip" "$out/Verixan-$version-setup.exe" >&2
echo "$out"
