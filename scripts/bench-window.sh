#!/usr/bin/env bash
# Prints performance figures of the desktop program's window inserting one
# large file, side by side with xmllint's streaming schema validation of the
# same file. Not a test: nothing is asserted and CI does not run it.
#
#   scripts/bench-window.sh [build-dir] [sizes...]   (default: build-perf 100000 500000)
#
# For each kind (contabil, corrente) and size it generates a file
# (scripts/generate-audesp.py, the first of its pair), then times, turn about,
# `xmllint --noout --stream --schema` on it and verix-bench-window, which
# starts as the program does on a demo installation (scripts/prepare-demo.sh,
# in a temporary folder), opens the kind's window and inserts the file with
# "Inserir Dados", every question answered with its default. Each is run RUNS
# times (default 2). It prints a table (Markdown, ready for
# docs/performance.md): xmllint's least wall time; the window's least wall
# time of the insertion and its processor time; their ratio; the longest time
# the window thread's event loop went without a pass and the most gaps over
# 100 ms in one insertion (both the worst of the runs); the longest time
# between two paints of the wait dialog, that is between two changes of it
# the user sees, a time with no wait dialog on the screen included (the worst
# of the runs; tools/bench-window/LoopPassWatch.h); the peak memory of the
# program.
#
# The current-account window asks whether to validate the file: the
# benchmark answers "Sim", as xmllint validates it too; WINDOW_VALIDATE=nao
# answers "Não" (its default), and the file is then only read.
# The windows are shown on a virtual screen (xvfb-run -a), or with Qt's
# offscreen platform when WINDOW_PLATFORM=offscreen or xvfb-run is missing.
# STEPS=1 also prints, for each case, when each caption of the wait dialog
# came in its last run (where the time goes), and when the longest time
# between two paints began and under which caption. TOOL=/path/to/another
# verix-bench-window times that one instead (say, a build of an earlier
# commit).
#
# Needs: bin/verix-bench-window in the build folder (cmake
# -DCMAKE_BUILD_TYPE=Release, target verix-bench-window), xmllint
# (libxml2-utils), GNU time (time), isql-fb (firebird3.0-utils), and xvfb-run
# (xvfb) for the virtual screen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-perf}"
[ -d "$build" ] || { echo "bench-window: pasta de compilação não encontrada: $build" >&2; exit 2; }
build="$(cd "$build" && pwd)"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 500000)
for n in "${sizes[@]}"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "bench-window: tamanho inválido: $n (número de registros)" >&2; exit 2; }
done
runs="${RUNS:-2}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "bench-window: RUNS inválido: $runs" >&2; exit 2; }
tool="${TOOL:-$build/bin/verix-bench-window}"
case "${WINDOW_VALIDATE:-sim}" in
  sim) validate=() ;;
  nao|não) validate=(--sem-validar) ;;
  *) echo "bench-window: WINDOW_VALIDATE deve ser sim ou nao, não ${WINDOW_VALIDATE}" >&2; exit 2 ;;
esac
case "${STEPS:-0}" in
  0) steps=() ;;
  1) steps=(--etapas) ;;
  *) echo "bench-window: STEPS deve ser 0 ou 1, não ${STEPS}" >&2; exit 2 ;;
esac

[ -x "$tool" ] || { echo "bench-window: $tool não encontrado; compile o alvo verix-bench-window" >&2; exit 2; }
command -v xmllint >/dev/null || { echo "bench-window: xmllint não instalado (pacote libxml2-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench-window: /usr/bin/time não instalado (pacote time)" >&2; exit 2; }
if [ "${WINDOW_PLATFORM:-}" = offscreen ] || ! command -v xvfb-run >/dev/null; then
  screen="offscreen"
  show() { QT_QPA_PLATFORM=offscreen "$@"; }
else
  screen="Xvfb 1280x1024"
  show() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/verixan-bench-window.XXXXXX")"
trap 'rm -rf "$work"' EXIT
inst="$work/inst"
# The window program is not needed: the benchmark starts the windows itself.
"$root/scripts/prepare-demo.sh" "$inst" "$build" 2>&1 >/dev/null | { grep -v "ainda não foi compilado" >&2 || true; }
xsddir="$root/demo/xsd/dadoscontabeis"

# Numbers are worked out and written with the C locale's point, whatever the
# caller's locale.
calc() { LC_ALL=C awk "BEGIN { $1 }"; }

commit="$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?')"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then commit="$commit, com alterações"; fi
cpu_model="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
echo "Verixan: a janela inserindo um arquivo ($(date -u '+%Y-%m-%d %H:%M UTC'), commit $commit,"
echo "$(nproc) processadores ${cpu_model:+($cpu_model)}, carga $(cut -d' ' -f1-3 /proc/loadavg), tela $screen, validação ${WINDOW_VALIDATE:-sim}, RUNS=$runs)"
echo
echo "| Caso | xmllint | janela (parede / CPU) | razão | maior intervalo sem passar pelo laço | intervalos > 100 ms | maior intervalo entre pinturas do aguarde | memória máx. |"
echo "|---|---|---|---|---|---|---|---|"

notes="$work/notes"
: >"$notes"
captions="$work/captions"
: >"$captions"
for n in "${sizes[@]}"; do
  for kind in contabil corrente; do
    python3 "$root/scripts/generate-audesp.py" --kind "$kind" --records "$n" --out-dir "$work" \
      --prefix "${kind}_$n" >/dev/null
    file="$work/${kind}_${n}_aceito.xml"
    rm -f "$work/${kind}_${n}_gerado.xml" # one file is inserted
    size_mb=$(( $(stat -c %s "$file") / 1048576 ))
    if [ "$kind" = contabil ]; then xsd="$xsddir/AUDESP_CONTASCONTABEIS_2024_A.XSD"; else xsd="$xsddir/AUDESP_CONTASCORRENTES_2024_A.XSD"; fi
    lint="" win="" wcpu="" gap=0 over=0 paint=0 mem=0 failed=""
    for ((r = 0; r < runs; r++)); do
      # xmllint and the window turn about, so that a slow spell of a shared
      # machine weighs on both.
      st=0
      /usr/bin/time -f "%e" -o "$work/time" xmllint --noout --stream --schema "$xsd" "$file" \
        >/dev/null 2>"$work/lint_err" || st=$?
      if [ "$st" -ne 0 ]; then
        echo "bench-window: xmllint recusou $file:" >&2; head -3 "$work/lint_err" >&2
      fi
      w="$(tail -1 "$work/time")"
      if [ -z "$lint" ] || [ "$(calc "print ($w < $lint)")" = 1 ]; then lint="$w"; fi

      st=0
      show "$tool" "$kind" "$file" --pasta-programa "$inst" ${validate[@]+"${validate[@]}"} ${steps[@]+"${steps[@]}"} >"$work/out" 2>"$work/err" || st=$?
      line="$(grep '^parede=' "$work/out" | tail -1 || true)"
      if [ "$st" -ne 0 ] || [ -z "$line" ]; then
        echo "bench-window: a janela $kind não inseriu o arquivo de $n registros (saída $st):" >&2
        grep -v "XDG_RUNTIME_DIR\|This plugin does not support" "$work/err" | head -5 >&2 || true
        failed=1
        continue
      fi
      # The figures of the line: parede=... cpu=... maior_intervalo=... and so on.
      declare -A f=()
      for pair in $line; do f[${pair%%=*}]="${pair#*=}"; done
      if [ -z "$win" ] || [ "$(calc "print (${f[parede]} < $win)")" = 1 ]; then win="${f[parede]}"; wcpu="${f[cpu]}"; fi
      gap="$(calc "g = ${f[maior_intervalo]}; print (g > $gap ? g : $gap)")"
      [ "${f[intervalos_100ms]}" -gt "$over" ] && over="${f[intervalos_100ms]}"
      paint="$(calc "p = ${f[maior_intervalo_pinturas]}; print (p > $paint ? p : $paint)")"
      [ "${f[memoria_max_mb]}" != - ] && [ "${f[memoria_max_mb]}" -gt "$mem" ] && mem="${f[memoria_max_mb]}"
      grep '^mensagem: ' "$work/err" | sed "s/^/$kind $n: /" >>"$notes" || true
      [ "$r" -lt $((runs - 1)) ] || grep '^etapa: ' "$work/err" | sed "s/^etapa: /$kind $n: /" >>"$captions" || true
      unset f
    done
    rm -f "$file"
    label="$kind $(echo "$n" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') ($size_mb MB)"
    if [ -z "$win" ]; then
      echo "| $label | ${lint} s | falhou | | | | | |"
      continue
    fi
    calc "printf \"| %s | %.2f s | %.2f s / %.2f s | %.2f× | %.2f s | %d | %.2f s | %d MB |\n\", \
      \"$label\", $lint, $win, $wcpu, $win / $lint, $gap, $over, $paint, $mem"
    [ -z "$failed" ] || echo "$kind $n: uma execução ou mais falhou; os números são das outras" >>"$notes"
  done
done
if [ -s "$notes" ]; then
  echo
  echo "Notas (mensagens mostradas na inserção, respondidas com o padrão):"
  sort "$notes" | uniq -c | sed 's/^ *\([0-9]*\) /  \1× /'
fi
if [ -s "$captions" ]; then
  echo
  echo "Etapas (legendas do aguarde e o tempo desde o clique, última execução de cada caso):"
  sed 's/^/  /' "$captions"
fi
