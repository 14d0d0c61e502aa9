#!/usr/bin/env bash
# Prints the figure of a comparison window inserting one large file, side by
# side with `xmllint --noout --stream --schema` on that file: the time of
# "Inserir Dados" (check, reading, merge, analysis, as the window on screen
# runs them) and the longest pause of the window's event loop meanwhile. Not
# a test: nothing is asserted and CI does not run it.
#
#   scripts/bench-window.sh [build-dir] [sizes...]      (default: build-perf 100000 500000)
#
# Each window runs on Xvfb (xvfb-run -a, a free display). RUNS (default 2)
# runs of each; every run is printed. KINDS (default contabil) names the
# windows: the current-account window asks whether to validate, and the
# unattended answer is its default, "Não" (the file is then only checked for
# being well-formed), so its figure does not compare with xmllint's.
#
# TOOL=/path/to/another/verix-window-insert times that one instead (say, a
# build of an earlier commit).
#
# Needs: bin/verix-window-insert in the build folder (target
# verix-window-insert), xmllint (libxml2-utils), xvfb-run (xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-perf}"
build="$(cd "$build" && pwd)"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 500000)
runs="${RUNS:-2}"
tool="${TOOL:-$build/bin/verix-window-insert}"
[ -x "$tool" ] || { echo "bench-window: $tool não encontrado; compile o alvo verix-window-insert" >&2; exit 2; }
command -v xmllint >/dev/null || { echo "bench-window: xmllint não instalado (pacote libxml2-utils)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "bench-window: xvfb-run não instalado (pacote xvfb)" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/verixan-bench-window.XXXXXX")"
trap 'rm -rf "$work"' EXIT

inst="$work/inst"
"$root/scripts/prepare-demo.sh" "$inst" "$build" 2>&1 >/dev/null | { grep -v "ainda não foi compilado" >&2 || true; }
printf '[AUDESP]\r\nCopiaFixaCorrente=%s\r\n' "$work/COMPARACORRENTEMES.XML" >>"$inst/VERIXAN.INI"
datadir="$inst/dados/KORU_8/ARQ2024"
xsddir="$root/demo/xsd/dadoscontabeis"

seconds() { # COMMAND...: wall time in seconds of one run
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s.%N)
  echo "$t1 - $t0" | bc
}

echo "Verixan: janela inserindo um arquivo ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) núcleos, carga $(cut -d' ' -f1-3 /proc/loadavg))"
for n in "${sizes[@]}"; do
  for kind in ${KINDS:-contabil}; do
    python3 "$root/scripts/generate-audesp.py" --kind "$kind" --records "$n" --out-dir "$work" \
      --prefix "${kind}_$n" >/dev/null
    f="$work/${kind}_${n}_aceito.xml"
    if [ "$kind" = contabil ]; then xsd="$xsddir/AUDESP_CONTASCONTABEIS_2024_A.XSD"; else xsd="$xsddir/AUDESP_CONTASCORRENTES_2024_A.XSD"; fi
    echo "$kind, $n registros ($(( $(stat -c %s "$f") / 1048576 )) MB)"
    for ((r = 0; r < runs; r++)); do
      rm -f "$datadir"/COMPARA*.XML "$work/COMPARACORRENTEMES.XML"
      lint=$(seconds xmllint --noout --stream --schema "$xsd" "$f")
      # The time alone (no timer turning the loop), then the pauses of the loop.
      plain=$(VERIX_PLAIN=1 xvfb-run -a "$tool" "$kind" "$inst" "$f" 2>/dev/null)
      rm -f "$datadir"/COMPARA*.XML "$work/COMPARACORRENTEMES.XML"
      line=$(xvfb-run -a "$tool" "$kind" "$inst" "$f" 2>/dev/null)
      took=$(echo "$plain" | sed -n 's/^inserir \([0-9.]*\)s.*/\1/p')
      gap=$(echo "$line" | sed -n 's/.*maior intervalo sem o laço de eventos \([0-9]*\) ms.*/\1/p')
      paints=$(echo "$line" | sed -n 's/.*pinturas do aguarde \([0-9]*\).*/\1/p')
      printf "  xmllint %6.2fs | inserir %6.2fs (%.2f× xmllint) | maior pausa do laço de eventos %4d ms | pinturas do aguarde %d\n" \
        "$lint" "$took" "$(echo "scale=4; $took / $lint" | bc)" "$gap" "$paints"
    done
  done
done
