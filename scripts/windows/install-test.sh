#!/usr/bin/env bash
# Installs the Windows package under Wine as an administrator would, starts the
# installed program, pictures every window from the installed copy, uninstalls
# it and checks what is left.
#
#   scripts/windows/install-test.sh [build folder] [output folder]
#
# build folder: a cross-build (scripts/windows/build.sh; default build-windows),
# packed first by scripts/windows/package.sh. output folder (default
# <build folder>/install-test): the pictures (telas/) and the programs' output.
#
# Everything runs in a Wine prefix of its own, made fresh in a temporary folder
# and removed at the end (VERIXAN_KEEP_PREFIX=1 keeps it), on a virtual screen
# of its own (Xvfb on a free display). The accounting installation is a folder
# with a space and accents in its name holding KORU.INI, AUDESP.INI, a
# VERIXAN.INI of the administrator's, the year's database and files of the
# accounting system itself (saved analyses are added after the tour); the checks:
#   1. setup.exe /S /D=<folder> installs every file of the package there, keeps
#      the INIs as they were, registers the uninstaller and the Start menu entry;
#   2. the installed VERIXDUO.EXE starts (a picture of the screen);
#   3. the screenshot tool (tools/screenshots, built for Windows and copied
#      beside the installed program for the tour only) pictures every window;
#   4. setup.exe /S without /D goes to the earlier installation's folder before
#      any usual one, and keeps the INIs and the saved analyses;
#   5. Verixan-desinstalar.exe /S removes every file it installed, its entries
#      and nothing else: the INIs, the database, the saved analyses and the
#      accounting system's files stay;
#   6. setup.exe /S without /D proposes the folder that holds KORU.INI among the
#      accounting system's usual ones;
#   7. the installer's pages (pictures): a folder without KORU.INI brings the
#      warning, "Não" keeps the page, cancelling installs nothing.
# The database is served by the test double of fbclient.dll
# (tests/windows/fbclient-double, or the DLL named by VERIXAN_FBCLIENT_DOUBLE);
# without it the program stops at its first connection and the tour says so.
# Exit status 0 when every check passed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-windows}"
out="${2:-$build/install-test}"

log() { echo "install-test: $*" >&2; }
failures=0
pass() { log "ok: $*"; }
fail() { log "FALHOU: $*"; failures=$((failures + 1)); }
check() { # <description> <command...>
  local what="$1"; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

"$here/install-tools.sh"
for tool in wine wineserver Xvfb xdotool import iconv; do
  command -v "$tool" >/dev/null || { log "falta $tool"; exit 2; }
done

package="$("$here/package.sh" "$build" | tail -1)"
build="$(cd "$build" && pwd)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
setup="$package/Verixan-$version-setup.exe"
stage="$package/Verixan-$version-win64"
cmake --build "$build" --target verix-screenshots -j"${VERIXAN_JOBS:-8}" >&2
double="${VERIXAN_FBCLIENT_DOUBLE:-$(find "$build" -path "$package" -prune -o -iname fbclient.dll -print | head -1)}"

rm -rf "$out"
mkdir -p "$out/telas"
out="$(cd "$out" && pwd)"
work="$(mktemp -d /tmp/verixan-install-test.XXXXXX)"
# No Mono or Gecko, and no debugger: a program that crashes ends at once and
# its check fails, instead of waiting for Wine's debugger until the time limit.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
export WINEQT_FORCE_STDERR_LOGGING=1
xvfb_pid="" wm_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ "${VERIXAN_KEEP_PREFIX:-0}" = 1 ]; then log "prefixo mantido em $WINEPREFIX"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# A virtual screen on a free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { log "o Xvfb não iniciou"; exit 2; }
export DISPLAY=":$(cat "$work/display")"
# A window manager, so that the pictures of whole windows show their captions.
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
fi

log "prefixo novo do Wine em $WINEPREFIX"
wineboot -i >"$work/wineboot.log" 2>&1
wineserver -w
drive_c="$WINEPREFIX/drive_c"
# Windows has Tahoma, the program's font; Wine's own copy (Debian's fonts-wine)
# is not offered to the programs until it is installed as a Windows font. Its
# bitmaps for some sizes lose the "j" (9 points, the program's size), so it is
# installed without them: the system draws the outlines, as Windows does.
without_bitmaps() { # <font> <copy>: the font without its bitmap tables
  python3 - "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
version, count = struct.unpack_from(">IH", data, 0)
tables = []
for i in range(count):
    tag, checksum, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
    if tag not in (b"EBDT", b"EBLC", b"EBSC", b"BDF "):
        tables.append((tag, checksum, data[offset:offset + length]))
count = len(tables)
power = 1
while power * 2 <= count:
    power *= 2
out = bytearray(struct.pack(">IHHHH", version, count, power * 16, power.bit_length() - 1, (count - power) * 16))
body = bytearray()
for tag, checksum, table in tables:
    out += struct.pack(">4sIII", tag, checksum, 12 + 16 * count + len(body), len(table))
    body += table + b"\0" * (-len(table) % 4)
open(sys.argv[2], "wb").write(out + body)
PY
}
if ls /usr/share/wine/fonts/tahoma*.ttf >/dev/null 2>&1; then
  fonts_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
  for f in tahoma tahomabd; do without_bitmaps "/usr/share/wine/fonts/$f.ttf" "$drive_c/windows/Fonts/$f.ttf"; done
  wine reg add "$fonts_key" /v 'Tahoma (TrueType)' /d tahoma.ttf /f >/dev/null 2>&1
  wine reg add "$fonts_key" /v 'Tahoma Bold (TrueType)' /d tahomabd.ttf /f >/dev/null 2>&1
  # The reports' Arial and Times New Roman: Debian's metric-compatible
  # Liberation fonts stand in for them.
  liberation=/usr/share/fonts/truetype/liberation
  if [ -d "$liberation" ]; then
    for f in Sans-Regular Sans-Bold Serif-Regular Serif-Bold; do
      cp "$liberation/Liberation$f.ttf" "$drive_c/windows/Fonts/"
      name="Liberation ${f%-*}"; [ "${f#*-}" = Bold ] && name+=" Bold"
      wine reg add "$fonts_key" /v "$name (TrueType)" /d "Liberation$f.ttf" /f >/dev/null 2>&1
    done
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Times New Roman" /d "Liberation Serif" /f >/dev/null 2>&1
  fi
  wineserver -w
else
  log "aviso: sem o Tahoma do Wine (apt install fonts-wine), as telas saem com outra fonte"
fi

# Runs a Windows command line as typed at a prompt: /D= wants the folder
# unquoted, spaces included, which wine's own quoting of arguments would break.
run_cmd() { wine cmd /c "$1"; }
winpath() { # Unix path in the prefix's drive C: -> C:\...
  local p="${1#"$drive_c"}"; echo "C:${p//\//\\}"
}

# --- the accounting installation -------------------------------------------
inst_win='C:\Prefeitura São Tomé\KORU_8'
inst="$drive_c/Prefeitura São Tomé/KORU_8"
year=2024
mkdir -p "$inst/ARQ$year"
# The accounting system writes its INIs in Windows-1252 with CRLF.
win1252() { iconv -f UTF-8 -t WINDOWS-1252 | sed 's/$/\r/'; }
printf '[KORU]\nAno=%s\nServidor=\nCaminho_Base_Dados=%s\\\n' "$year" "$inst_win" | win1252 >"$inst/KORU.INI"
printf '[PATH]\nXSDOFICIAL=%s\\Verixan\\demonstracao\\xsd\n' "$inst_win" | win1252 >"$inst/AUDESP.INI"
{ printf '; credenciais do administrador desta estação\r\n'; cat "$root/demo/VERIXAN.INI"; } >"$inst/VERIXAN.INI"
printf '[OUTRO]\r\nChave=valor\r\n' >"$inst/OUTRO.INI"
"$root/scripts/make-database.sh" "$inst/ARQ$year/KORU$year.FDB" "$year" >"$work/make-database.log" 2>&1 \
  || { log "o banco de demonstração não foi criado:"; cat "$work/make-database.log" >&2; exit 2; }
# Files of the accounting system itself, which nothing of ours may touch.
printf 'MZ sistema contábil\r\n' >"$inst/KORU.EXE"
printf 'MZ desinstalador do sistema contábil\r\n' >"$inst/uninstall.exe"
mkdir -p "$inst/translations"
printf 'do sistema contábil\r\n' >"$inst/translations/koru_pt_BR.txt"
before="$work/before"
mkdir -p "$before"
cp -a "$inst/." "$before/"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Verixan C:/Prefeitura São Tomé/KORU_8'
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Verixan.lnk"
reg_has() { wine reg query "$1" /v "$2" 2>/dev/null | grep -aq "$2"; }

# Every file of the package is in `folder`, byte for byte (VERIXAN.INI apart).
package_files() { (cd "$stage" && find . -type f ! -name VERIXAN.INI | sed 's|^\./||' | sort); }
all_installed() {
  local f bad=0
  while IFS= read -r f; do
    cmp -s "$stage/$f" "$1/$f" || { log "  não instalado ou diferente: $f"; bad=1; }
  done < <(package_files)
  return $bad
}
none_left() {
  local f bad=0
  while IFS= read -r f; do
    [ ! -e "$1/$f" ] || { log "  ficou: $f"; bad=1; }
  done < <(package_files)
  [ ! -e "$1/Verixan-desinstalar.exe" ] || { log "  ficou: Verixan-desinstalar.exe"; bad=1; }
  [ ! -e "$1/Verixan" ] || { log "  ficou: a pasta Verixan"; bad=1; }
  return $bad
}
# The files that were there before the installation (and the saved analyses
# written after the tour), unchanged.
kept_as_before() {
  local f bad=0
  while IFS= read -r f; do
    cmp -s "$before/$f" "$inst/$f" || { log "  mudou ou sumiu: $f"; bad=1; }
  done < <(cd "$before" && find . -type f | sed 's|^\./||' | sort)
  return $bad
}

# --- 1. silent installation into the chosen folder --------------------------
log "instalando: setup.exe /S /D=$inst_win"
setup_win="Z:${setup//\//\\}"
run_cmd "$setup_win /S /D=$inst_win" >"$out/instalacao.log" 2>&1
wineserver -w
check "todos os arquivos do pacote instalados em $inst_win" all_installed "$inst"
check "os INIs, o banco e os arquivos do sistema contábil ficaram como estavam" kept_as_before
check "desinstalador na pasta" test -f "$inst/Verixan-desinstalar.exe"
check "entrada em Programas e Recursos" reg_has "$uninstall_key" UninstallString
check "entrada com a pasta da instalação" bash -c "wine reg query '$uninstall_key' /v InstallLocation 2>/dev/null | iconv -f CP850 -t UTF-8 | grep -qF 'Prefeitura São Tomé'"
check "atalho no menu Iniciar" test -f "$start_menu"

# --- 2. the installed program starts ------------------------------------------
fbdir="$work/fbclient"
mkdir -p "$fbdir"
if [ -n "$double" ] && [ -f "$double" ]; then
  cp "$double" "$fbdir/"
  log "banco servido pelo dublê de fbclient.dll: $double"
else
  log "sem o dublê de fbclient.dll: o programa para na primeira conexão"
fi
# The double is found by the system's search (PATH), never in the installed folder.
export WINEPATH="Z:${fbdir//\//\\}"

log "iniciando $inst_win\\VERIXDUO.EXE"
wine "$inst_win\\VERIXDUO.EXE" >"$out/verixduo.log" 2>&1 &
program_pid=$!
shown=""
for _ in $(seq 60); do
  shown="$(xdotool search --onlyvisible --name 'KORU 8.0|Verixan|FrmCompara|Atenção|Erro' getwindowname %@ 2>/dev/null | head -1 || true)"
  [ -n "$shown" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 1
done
sleep 3
import -window root "$out/telas/00-verixduo-iniciado.png"
check "o VERIXDUO.EXE instalado abre uma janela (\"$shown\")" test -n "$shown"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

# --- 3. the tour of every window from the installed copy ---------------------
cp "$build/bin/verix-screenshots.exe" "$inst/"
cp -r "$inst/Verixan/demonstracao/exemplos" "$inst/exemplos"
log "tour de telas (verix-screenshots.exe na pasta instalada)"
set +e
timeout 900 wine "$inst_win\\verix-screenshots.exe" 'C:\verixan-telas' >"$out/telas.log" 2>&1
tour=$?
set -e
wineserver -w
cp "$drive_c/verixan-telas/"*.png "$out/telas/" 2>/dev/null || true
pictures=$(find "$out/telas" -name '*.png' ! -name '00-*' | wc -l)
if [ "$tour" -eq 0 ]; then
  pass "tour de telas: $pictures imagens"
else
  fail "tour de telas terminou com $tour ($pictures imagens; veja $out/telas.log)"
fi
rm -rf "$inst/verix-screenshots.exe" "$inst/exemplos" "$drive_c/verixan-telas"
# Saved analyses of the clerks (the tour saves none), which the uninstaller must leave.
for f in COMPARAMESCONTABIL.XML COMPARACORRENTEMES.XML; do
  printf '<?xml version="1.0" standalone="yes"?>\r\n<DATAPACKET Version="2.0"/>\r\n' >"$inst/ARQ$year/$f"
  cp "$inst/ARQ$year/$f" "$before/ARQ$year/$f"
done

# --- 4. without /D, again: the earlier installation's folder comes first -----
mkdir -p "$drive_c/KORU_8"
printf '[KORU]\r\nAno=%s\r\n' "$year" >"$drive_c/KORU_8/KORU.INI"
run_cmd "$setup_win /S" >"$out/reinstalacao.log" 2>&1
wineserver -w
check "sem /D, reinstalado na pasta da instalação anterior" all_installed "$inst"
check "sem /D, nada em C:\\KORU_8, que também tem um KORU.INI" test ! -e "$drive_c/KORU_8/VERIXDUO.EXE"
check "a reinstalação manteve os INIs, o banco e as análises salvas" kept_as_before
rm -rf "$drive_c/KORU_8"

# --- 5. silent uninstallation ---------------------------------------------------
# The uninstaller copies itself to the temporary folder and runs from there.
wine "$inst_win\\Verixan-desinstalar.exe" /S >"$out/desinstalacao.log" 2>&1
wineserver -w
check "a desinstalação removeu tudo o que instalou" none_left "$inst"
check "os INIs, o banco, as análises salvas e os arquivos do sistema contábil ficaram" kept_as_before
check "o VERIXAN.INI ficou" test -f "$inst/VERIXAN.INI"
check "entrada de Programas e Recursos removida" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
check "atalho do menu Iniciar removido" test ! -e "$start_menu"

# --- 6. without /D: the usual folder that holds KORU.INI ----------------------
usual="$drive_c/Norvale/KORU_8"
mkdir -p "$usual"
printf '[KORU]\r\nAno=%s\r\n' "$year" >"$usual/KORU.INI"
run_cmd "$setup_win /S" >"$out/instalacao-proposta.log" 2>&1
wineserver -w
check "sem /D, instalado na pasta habitual que tem o KORU.INI (C:\\Norvale\\KORU_8)" all_installed "$usual"
check "sem /D, nada em C:\\KORU_8" test ! -e "$drive_c/KORU_8"
wine "C:\\Norvale\\KORU_8\\Verixan-desinstalar.exe" /S >>"$out/instalacao-proposta.log" 2>&1
wineserver -w
check "desinstalado de C:\\Norvale\\KORU_8, KORU.INI mantido" bash -c "test -f '$usual/KORU.INI' && test ! -e '$usual/VERIXDUO.EXE'"

# --- 7. the installer's pages, as an administrator sees them ------------------
# Keys go to the installer's window: Enter is "Próximo", the warning's "N" is
# "Não", Escape cancels and Enter confirms the cancelling.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_window() { # <name> -> window id, or nothing after 30 s
  local id=""
  for _ in $(seq 60); do id="$(window_named "$1")"; [ -n "$id" ] && break; sleep 0.5; done
  echo "$id"
}
picture() { sleep 1; import -frame -window "$1" "$out/telas/$2.png" 2>/dev/null || import -window root "$out/telas/$2.png"; }
wine "$setup_win" >"$out/instalador-paginas.log" 2>&1 &
setup_pid=$!
page="$(wait_window "Instalação do Verixan")"
if [ -n "$page" ]; then
  picture "$page" 90-instalador-boas-vindas
  xdotool windowactivate --sync "$page" key Return 2>/dev/null || xdotool key Return
  picture "$page" 91-instalador-pasta-proposta
  xdotool key ctrl+a
  xdotool type --delay 30 'C:\Sem sistema contabil'
  xdotool key Return
  sleep 1
  picture "$(xdotool getactivewindow)" 92-instalador-aviso-sem-koru
  xdotool key n
  sleep 1
  check "\"Não\" no aviso mantém a página da pasta" test -n "$(window_named "Instalação do Verixan")"
  xdotool key Escape
  sleep 1
  picture "$(xdotool getactivewindow)" 93-instalador-cancelar
  xdotool key Return
  for _ in $(seq 20); do kill -0 "$setup_pid" 2>/dev/null || break; sleep 0.5; done
  check "cancelar encerra o instalador" bash -c "! kill -0 $setup_pid 2>/dev/null"
  check "nada instalado na pasta recusada" test ! -e "$drive_c/Sem sistema contabil"
else
  fail "a janela do instalador não apareceu"
fi
kill "$setup_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wineserver -w

log "imagens em $out/telas"
if [ "$failures" -eq 0 ]; then
  log "todas as verificações passaram"
else
  log "$failures verificação(ões) falharam"
  exit 1
fi
