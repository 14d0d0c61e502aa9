#!/usr/bin/env bash
# Runs verixduo-compare on pairs of files and checks the saved comparison
# table against the independent reading (independent_reading.py).
#
#   run-audit.sh PROGRAM DATABASE [CASE_FOLDER ...]
#
# PROGRAM is the verixduo-compare binary, DATABASE a year database
# (KORU2024.FDB) that is copied into a temporary installation. Each case
# folder holds a file "caso": first line the kind (contabil or corrente),
# then the two files (relative to the folder) and, optionally, one line of
# extra options for the program (for example --sem-validacao). Without case
# folders every folder of tools/audit/cases is run.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
program="${1:?informe o programa verixduo-compare}"
database="${2:?informe o banco KORU2024.FDB}"
shift 2
if [ ! -x "$program" ]; then
  echo "auditoria: programa não encontrado: $program" >&2
  exit 2
fi
if [ ! -s "$database" ]; then
  echo "auditoria: banco não encontrado: $database" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
inst="$work/inst"
data="$inst/dados/KORU_8/"
mkdir -p "${data}ARQ2024"
cp "$database" "${data}ARQ2024/KORU2024.FDB"
chmod 600 "${data}ARQ2024/KORU2024.FDB"
printf '[KORU]\r\nAno=2024\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%s\r\n' "$data" > "$inst/KORU.INI"
printf '[PATH]\r\nXSDOFICIAL=%s\r\n' "$root/demo/xsd" > "$inst/AUDESP.INI"
if [ -f "$root/demo/VERIXAN.INI" ]; then
  cp "$root/demo/VERIXAN.INI" "$inst/VERIXAN.INI"
else
  printf '[BANCO]\r\nUsuario=KORUDBA8\r\nSenha=tovu\r\n' > "$inst/VERIXAN.INI"
fi

if [ "$#" -eq 0 ]; then
  set -- "$here"/cases/*/
fi

failed=0
for case in "$@"; do
  case="${case%/}"
  name="$(basename "$case")"
  if [ ! -f "$case/caso" ]; then
    echo "auditoria: $name: falta o arquivo caso" >&2
    failed=1
    continue
  fi
  mapfile -t lines < "$case/caso"
  kind="${lines[0]}"
  file1="$case/${lines[1]}"
  file2="$case/${lines[2]}"
  extra=()
  if [ "${#lines[@]}" -gt 3 ] && [ -n "${lines[3]}" ]; then
    read -r -a extra <<< "${lines[3]}"
  fi
  saved="$work/$name.xml"
  status=0
  "$program" "$kind" "$file1" "$file2" --pasta-programa "$inst" --salvar "$saved" \
    "${extra[@]}" > "$work/$name.out" 2> "$work/$name.err" || status=$?
  # A value longer than its column refuses the file (exit 2): the
  # independent reading must refuse the pair too.
  if [ "$status" -eq 2 ] && grep -q "Arquivo recusado:" "$work/$name.err" \
      && python3 "$here/independent_reading.py" --recusa "$kind" "$file1" "$file2" > "$work/$name.audit"; then
    echo "auditoria: $name: ok ($(tail -n 1 "$work/$name.audit"))"
    continue
  fi
  if [ "$status" -gt 1 ] || [ ! -s "$saved" ]; then
    echo "auditoria: $name: o programa falhou (saída $status)"
    cat "$work/$name.err"
    failed=1
    continue
  fi
  if python3 "$here/independent_reading.py" "$kind" "$file1" "$file2" "$saved" > "$work/$name.audit"; then
    echo "auditoria: $name: ok ($(tail -n 1 "$work/$name.audit"))"
  else
    echo "auditoria: $name: DIFERENÇAS"
    cat "$work/$name.audit"
    failed=1
  fi
done
exit "$failed"
