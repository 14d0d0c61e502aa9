# The start the scripts that run the demo pairs under Wine share: what they
# need is there (Wine, both builds of verixduo-compare, the client double, the
# Windows libraries), or they stop saying what is missing.
# Sourced with `name` (the script's name for its messages), `winbuild` and
# `linbuild` set; sets `winexe`, `linexe` and `prefix`, and defines `fail`,
# `wine_environment` and `win`.
fail() { echo "$name: $*" >&2; exit 1; }

command -v wine >/dev/null || fail "wine não está instalado"
winexe="$winbuild/bin/verixduo-compare.exe"
linexe="$linbuild/bin/verixduo-compare"
[ -f "$winexe" ] || fail "falta $winexe (scripts/windows/build.sh)"
[ -f "$winbuild/bin/fbclient.dll" ] || fail "falta o dublê de teste $winbuild/bin/fbclient.dll"
[ -x "$linexe" ] || fail "falta $linexe (compile a versão Linux)"
prefix="$(sed -n 's/^VERIXAN_WINDOWS_PREFIX:[A-Z]*=//p' "$winbuild/CMakeCache.txt")"
[ -d "$prefix/bin" ] || fail "as bibliotecas do Windows não estão em '$prefix' (scripts/windows/build-deps.sh)"

# The environment of the Wine runs, with `work` as the scripts' work folder:
# Portuguese locale, Wine quiet, a fresh prefix of their own unless one is
# given, and `win` to turn a Linux path into Wine's.
wine_environment() {
  export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
  export WINEDEBUG="${WINEDEBUG:--all}"
  if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$work/wineprefix"
    wineboot -i >/dev/null 2>&1 || fail "o prefixo do Wine não pôde ser criado"
  fi
}
win() { winepath -w "$1" 2>/dev/null; }
