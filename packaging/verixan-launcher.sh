#!/bin/sh
# Starts Verixan. Without --pasta-programa and without a KORU.INI beside the
# program, it runs on a demo installation kept in the user's data folder
# (~/.local/share/verixan/demo): settings, demo schemas, sample files and a
# Firebird database made with the embedded engine. Preparing is idempotent:
# files that exist are left as they are, so what the user changed is kept.
set -eu

self="$(readlink -f "$0")"
prefix="$(cd "$(dirname "$self")/.." && pwd)"
program="$prefix/bin/verixduo"
share="$prefix/share/verixan"

for arg in "$@"; do
  if [ "$arg" = "--pasta-programa" ]; then
    exec "$program" "$@"
  fi
done
if [ -f "$prefix/bin/KORU.INI" ]; then
  exec "$program" "$@"
fi

demo="${XDG_DATA_HOME:-$HOME/.local/share}/verixan/demo"
year=2024
data="$demo/dados/KORU_8/"
mkdir -p "${data}ARQ$year"

# Writes a file of the given lines only when it is missing; settings files use
# Windows line breaks. The lines are data, never a printf format (a home folder
# may hold a "%").
write_if_missing() {
  file="$1"
  shift
  if [ ! -e "$file" ]; then
    printf '%s\r\n' "$@" > "$file"
  fi
}
write_if_missing "$demo/KORU.INI" "[KORU]" "Ano=$year" "Servidor=" "SO_Servidor=LINUX" "Caminho_Base_Dados=$data"
write_if_missing "$demo/AUDESP.INI" "[PATH]" "XSDOFICIAL=$demo/xsd"
if [ ! -e "$demo/VERIXAN.INI" ]; then
  cp "$share/VERIXAN.INI" "$demo/VERIXAN.INI"
  chmod 600 "$demo/VERIXAN.INI"
fi

# Copies a folder's files into another without replacing any file there.
copy_missing() {
  from="$1"
  to="$2"
  [ -d "$from" ] || return 0
  mkdir -p "$to"
  (cd "$from" && find . -type d) | while IFS= read -r d; do mkdir -p "$to/$d"; done
  (cd "$from" && find . -type f) | while IFS= read -r f; do
    [ -e "$to/$f" ] || cp -p "$from/$f" "$to/$f"
  done
}
copy_missing "$share/xsd" "$demo/xsd"
copy_missing "$share/samples" "$demo/exemplos"

database="${data}ARQ$year/KORU$year.FDB"
if [ ! -s "$database" ]; then
  if ! "$share/scripts/make-database.sh" "$database" "$year"; then
    echo "verixan: não foi possível criar o banco de demonstração em $database" >&2
    exit 1
  fi
fi

# The program beside its settings: its date forms the main window's caption.
if [ ! -e "$demo/verixduo" ] || [ -L "$demo/verixduo" ]; then
  ln -sfn "$program" "$demo/verixduo"
fi

exec "$program" --pasta-programa "$demo" "$@"
