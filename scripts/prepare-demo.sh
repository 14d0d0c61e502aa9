#!/usr/bin/env bash
# Prepares a demo installation of the program in a folder (default
# ./demo-install): the settings files, the official schema files, the year's
# database, the program itself and the sample XML files. Idempotent: a file
# that is already there is left as it is, so what the user changed is kept.
#
#   scripts/prepare-demo.sh [folder] [build folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-$root/demo-install}"
build="${2:-$root/build}"
build="$(cd "$build" 2>/dev/null && pwd || echo "$build")"
year=2024

mkdir -p "$target"
target="$(cd "$target" && pwd)"
data="$target/dados/KORU_8/"
mkdir -p "${data}ARQ$year"

# Writes a file only when it is missing.
write_if_missing() {
  local file="$1" text="$2"
  if [ ! -e "$file" ]; then
    printf '%s' "$text" > "$file"
    echo "prepare-demo: criado $file"
  fi
}

# Settings files use Windows line breaks, like the accounting system's own.
write_if_missing "$target/KORU.INI" \
  "$(printf '[KORU]\r\nAno=%s\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%s\r\n' "$year" "$data")"
write_if_missing "$target/AUDESP.INI" \
  "$(printf '[PATH]\r\nXSDOFICIAL=%s\r\n' "$target/xsd")"
if [ ! -e "$target/VERIXAN.INI" ]; then
  if [ -f "$root/demo/VERIXAN.INI" ]; then
    cp "$root/demo/VERIXAN.INI" "$target/VERIXAN.INI"
    echo "prepare-demo: criado $target/VERIXAN.INI"
  else
    write_if_missing "$target/VERIXAN.INI" "$(printf '[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n')"
  fi
  chmod 600 "$target/VERIXAN.INI"
fi

# Copies a folder's files into another without replacing any file there.
copy_missing() {
  local from="$1" to="$2"
  [ -d "$from" ] || return 0
  mkdir -p "$to"
  (cd "$from" && find . -type d) | while read -r d; do mkdir -p "$to/$d"; done
  (cd "$from" && find . -type f) | while read -r f; do
    if [ ! -e "$to/$f" ]; then cp -p "$from/$f" "$to/$f"; fi
  done
}
copy_missing "$root/demo/xsd" "$target/xsd"
copy_missing "$root/demo/samples" "$target/exemplos"

database="${data}ARQ$year/KORU$year.FDB"
if [ ! -s "$database" ]; then
  "$root/scripts/make-database.sh" "$database" "$year"
  echo "prepare-demo: banco criado em $database"
fi

# The program in the installation folder: its date forms the main window's caption.
program="$build/bin/verixduo"
if [ -x "$program" ]; then
  if [ ! -e "$target/verixduo" ] || [ -L "$target/verixduo" ]; then
    ln -sfn "$program" "$target/verixduo"
  fi
else
  echo "prepare-demo: aviso: $program ainda não foi compilado" >&2
fi

echo "prepare-demo: instalação de demonstração pronta em $target"
