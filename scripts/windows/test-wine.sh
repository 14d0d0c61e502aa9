#!/usr/bin/env bash
# Runs the Windows test programs of a cross-build under Wine, headless: one
# Wine start per test program (never per test case), every program under one
# virtual X server started on a free display, the window tests on Qt's
# offscreen platform unless they read back the screen.
#
#   scripts/windows/test-wine.sh [build folder]     (default build-windows/)
#
# Exits 0 when every program passed. The cases a Windows build cannot run
# (their subject is a POSIX system call, or they drive a Firebird server
# through its Linux tools) are left out by name in wine-exclusions.txt,
# each with its reason.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build-windows}" && pwd)"
bin="$build/bin"
[ -d "$bin" ] || { echo "test-wine: no $bin: run scripts/windows/build.sh first" >&2; exit 2; }
prefix="$("$here/build-deps.sh" | tail -1)"

"$here/install-tools.sh"
for p in wine xvfb-run; do
  command -v "$p" >/dev/null || { echo "test-wine: $p is missing (scripts/windows/build-deps.sh installs it)" >&2; exit 2; }
done

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
# No debugger either: a program that crashes ends at once and its test fails,
# instead of waiting for Wine's debugger until the time limit.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEARCH=win64
# Wine keeps QT_* variables from the programs; WINEQT_* reach them as QT_*.
export WINEQT_FORCE_STDERR_LOGGING=1
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
if [ ! -f "$WINEPREFIX/.verixan-ready" ]; then
  echo "test-wine: preparing the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.verixan-ready"
fi
# The Qt and MinGW run-time DLLs are found through the search path; Qt finds
# its plugins beside its own DLLs.
export WINEPATH="$(winepath -w "$prefix/bin");$(winepath -w "$bin")"

# Qt's offscreen platform on Windows reads the fonts of one folder
# (QT_QPA_FONTDIR), and a Wine prefix's C:\windows\Fonts holds none: the
# folder given links Wine's own fonts (Tahoma, the windows' designed font)
# and Debian's metric twins of Arial, Times New Roman and Courier New.
fonts="$build/wine-fonts"
rm -rf "$fonts"
mkdir -p "$fonts"
ln -s /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/liberation/*.ttf "$fonts/"
export WINEQT_QPA_FONTDIR="$(winepath -w "$fonts")"

# The tests that copy the year's database copy this file; the client double
# only checks that it is there and answers from its own data.
if [ ! -f "$build/testdb/KORU2024.FDB" ]; then
  "$root/scripts/make-database.sh" "$build/testdb/KORU2024.FDB" >/dev/null
fi

logs="$build/wine-test-logs"
rm -rf "$logs"
mkdir -p "$logs"

# Exclusions: "program  pattern  reason" lines; a pattern is a GoogleTest
# filter pattern (Suite.Case, wildcards allowed) or * for the whole program.
declare -A excluded_cases=()
declare -A excluded_programs=()
while read -r program pattern reason; do
  case "$program" in ''|'#'*) continue ;; esac
  if [ "$pattern" = "*" ]; then
    excluded_programs[$program]="$reason"
  else
    excluded_cases[$program]="${excluded_cases[$program]:+${excluded_cases[$program]}:}$pattern"
  fi
done < "$here/wine-exclusions.txt"

passed=0
failed=0
failures=()
run_one() {
  local exe="$1" name
  name="$(basename "$exe" .exe)"
  if [ -n "${excluded_programs[$name]:-}" ]; then
    echo "test-wine: $name left out under Wine: ${excluded_programs[$name]}"
    return
  fi
  local args=() platform=offscreen
  case "$name" in
    test_*)
      args+=(--gtest_color=no)
      [ -n "${excluded_cases[$name]:-}" ] && args+=("--gtest_filter=-${excluded_cases[$name]}")
      ;;
    tst_screen) platform=windows ;;
  esac
  # The windows keep recent files and column widths in the registry
  # (HKCU\Software\Norvale): every program starts without them, as each
  # window test under ctest starts with a settings folder of its own.
  wine reg delete 'HKCU\Software\Norvale' /f >/dev/null 2>&1 || true
  local start rc=0
  start=$(date +%s)
  (cd "$build" && WINEQT_QPA_PLATFORM=$platform timeout 1200 wine "$exe" "${args[@]}") \
    >"$logs/$name.log" 2>&1 || rc=$?
  local took=$(( $(date +%s) - start ))
  if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
    echo "test-wine: PASS $name (${took} s)"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "test-wine: FAIL $name (exit $rc, ${took} s); the last lines of $logs/$name.log:"
    tail -25 "$logs/$name.log" | sed 's/^/    /'
  fi
}

main() {
  shopt -s nullglob
  local exe
  for exe in "$bin"/test_*.exe "$bin"/tst_*.exe "$bin"/wine-check-*.exe; do
    run_one "$exe"
  done
  for exe in "$here"/checks/*.sh; do
    local name rc=0
    name="$(basename "$exe" .sh)"
    bash "$exe" "$build" >"$logs/$name.log" 2>&1 || rc=$?
    if [ "$rc" -eq 0 ]; then
      passed=$((passed + 1)); echo "test-wine: PASS $name"
    else
      failed=$((failed + 1)); failures+=("$name")
      echo "test-wine: FAIL $name (exit $rc); the last lines of $logs/$name.log:"
      tail -25 "$logs/$name.log" | sed 's/^/    /'
    fi
  done
  wineserver -w || true
  echo "wine: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# One virtual X server for the whole run, on a display it picks itself.
if [ -z "${VERIXAN_WINE_UNDER_XVFB:-}" ]; then
  export VERIXAN_WINE_UNDER_XVFB=1
  # The Wine server started above (winepath) knows no display: a program
  # that opens a window under it finds no display driver. It ends first.
  wineserver -w
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
main
