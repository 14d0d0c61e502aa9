#!/usr/bin/env bash
# Times our schema validation and our reading walk on a large current-account
# file (about 250 MB by default), side by side with xmllint's streaming
# validation: wall time, CPU time and peak memory (/usr/bin/time -v).
#
#   scripts/bench-validation.sh [build-dir] [records]
#
# The build directory must hold bin/verix-validate
# (cmake --build <dir> --target verix-validate).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
records="${2:-390000}"
tool="$build/bin/verix-validate"
xsd="$root/demo/xsd/dadoscontabeis/AUDESP_CONTASCORRENTES_2024_A.XSD"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ -x "$tool" ] || { echo "bench: $tool não encontrado; compile o alvo verix-validate" >&2; exit 2; }
command -v xmllint >/dev/null || { echo "bench: xmllint não instalado (pacote libxml2-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time não instalado (pacote time)" >&2; exit 2; }

echo "Gerando $records registros..."
python3 "$root/scripts/generate-audesp.py" --kind corrente --records "$records" --out-dir "$work" --prefix bench >/dev/null
file="$work/bench_aceito.xml"
echo "Arquivo: $(du -h "$file" | cut -f1)"

measure() {
  local label="$1"; shift
  /usr/bin/time -v "$@" >"$work/out" 2>"$work/time" || true
  local wall user sys rss
  wall=$(grep "Elapsed (wall clock)" "$work/time" | awk '{print $NF}')
  user=$(grep "User time" "$work/time" | awk '{print $NF}')
  sys=$(grep "System time" "$work/time" | awk '{print $NF}')
  rss=$(grep "Maximum resident set size" "$work/time" | awk '{print $NF}')
  printf "%-28s parede %-9s CPU %6.2fs  memória máx. %6d MB\n" "$label" "$wall" "$(echo "$user + $sys" | bc)" "$((rss / 1024))"
}

measure "xmllint --stream --schema" xmllint --noout --stream --schema "$xsd" "$file"
measure "verix-validate (validação)" "$tool" "$file" "$xsd"
measure "verix-validate --walk" "$tool" --walk "$file"
