#!/usr/bin/env bash
# Prints the figures of "verixduo-compare conferencia" (a ledger file checked
# against its current-account file, both validated) on a generated pair of
# files of the same month, side by side with xmllint's streaming schema
# validation of the same two files: best wall time of RUNS runs (default 3),
# CPU time, peak memory, and the ratios the targets are about (wall time at
# most 1.2x xmllint's, peak memory below half the two files' size). Not a
# test: nothing is asserted.
#
#   scripts/bench-conferencia.sh [build-dir] [records]   (default: build-perf 500000)
#
# Needs bin/verixduo-compare in the build folder, xmllint (libxml2-utils) and
# GNU time (time).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-perf}"
build="$(cd "$build" && pwd)"
records="${2:-500000}"
runs="${RUNS:-3}"
compare="$build/bin/verixduo-compare"
work="$(mktemp -d "${TMPDIR:-/tmp}/verixan-bench-conf.XXXXXX")"
trap 'rm -rf "$work"' EXIT

[ -x "$compare" ] || { echo "bench: $compare não encontrado; compile o alvo verixduo-compare" >&2; exit 2; }
command -v xmllint >/dev/null || { echo "bench: xmllint não instalado (pacote libxml2-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time não instalado (pacote time)" >&2; exit 2; }

inst="$work/inst"
# Only the command line is timed: the missing window program is no news here.
"$root/scripts/prepare-demo.sh" "$inst" "$build" 2>&1 >/dev/null | { grep -v "ainda não foi compilado" >&2 || true; }
xsddir="$root/demo/xsd/dadoscontabeis"

python3 "$root/scripts/generate-conferencia.py" --records "$records" --out-dir "$work" --prefix conf >/dev/null
ledger="$work/conf_balancete.xml"
current="$work/conf_conta_corrente.xml"
bytes=$(( $(stat -c %s "$ledger") + $(stat -c %s "$current") ))

# best_of COMMAND...: the run with the least wall time of RUNS runs. Sets WALL (s), CPU (s), RSS_KB, STATUS.
best_of() {
  WALL=""; CPU=""; RSS_KB=""; STATUS=""
  local i
  for ((i = 0; i < runs; i++)); do
    local status=0
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
    read -r wall user sys rss <"$work/time"
    if [ -z "$WALL" ] || [ "$(echo "$wall < $WALL" | bc)" = 1 ]; then
      WALL="$wall"; CPU="$(echo "$user + $sys" | bc)"; RSS_KB="$rss"; STATUS="$status"
    fi
  done
}

echo "Conferência Balancete x Conta Corrente: $records registros em cada arquivo, $((bytes / 1048576)) MB os dois"
best_of bash -c "xmllint --noout --stream --schema '$xsddir/AUDESP_CONTASCONTABEIS_2024_A.XSD' '$ledger' 2>/dev/null \
  && xmllint --noout --stream --schema '$xsddir/AUDESP_CONTASCORRENTES_2024_A.XSD' '$current' 2>/dev/null"
ref_wall="$WALL"
printf "  %-34s parede %7.2fs  CPU %7.2fs  memória máx. %6d MB\n" "xmllint --stream --schema (os dois)" "$WALL" "$CPU" "$((RSS_KB / 1024))"
best_of "$compare" conferencia "$ledger" "$current" --pasta-programa "$inst"
printf "  %-34s parede %7.2fs  CPU %7.2fs  memória máx. %6d MB  (saída %s)\n" "verixduo-compare conferencia" "$WALL" "$CPU" "$((RSS_KB / 1024))" "$STATUS"
printf "  razão de tempo: %.2fx (alvo: até 1,2x)   memória: %.0f%% do tamanho dos arquivos (alvo: menos de 50%%)\n" \
  "$(echo "$WALL / $ref_wall" | bc -l)" "$(echo "$RSS_KB * 1024 * 100 / $bytes" | bc -l)"
