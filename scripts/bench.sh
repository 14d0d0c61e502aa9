#!/usr/bin/env bash
# Prints performance figures of the comparison on large generated files, side
# by side with xmllint's streaming schema validation of the same files. Not a
# test: nothing is asserted and CI does not run it.
#
#   scripts/bench.sh [build-dir] [sizes...]      (default: build-perf 100000 500000)
#
# For each kind (contabil, corrente) and size it generates a pair of files,
# times `xmllint --noout --stream --schema` on the two files, then
# `verixduo-compare` on the same pair (validation included) against a demo
# installation prepared in a temporary folder, and prints the ratio of the two;
# then once more with `--salvar`, which also saves the analysis; then with
# a chart of about 7,000 accounts and no index on BALCO (embedded).
# When a Firebird server can be started on 127.0.0.1 (scripts/fbserver.sh),
# each comparison is also timed with the database read through it, directly
# and behind a relay that delays every packet 0.25 ms each way (DELAY_US), as
# an office network would (tools/delay-proxy.cpp), and behind the relay on
# the chart of 7,000 accounts without index.
# Then it loads, filters to the marked rows and saves again the analysis saved
# by the largest ledger comparison, and times the look at the chart of
# accounts alone (LOOKUPS rows, default 5000) on each database.
# Every step is run RUNS times (default 3) and the best wall time is kept;
# what goes through the server SERVER_RUNS times (default RUNS).
# With REFERENCE=/path/to/another/verixduo-compare, every saved analysis is
# also made by that program and compared byte for byte.
#
# Needs: bin/verixduo-compare, bin/verix-reload, bin/verix-lookups and
# bin/verix-delay-proxy in the build folder (cmake -DCMAKE_BUILD_TYPE=Release,
# targets verixduo-compare verix-reload verix-lookups verix-delay-proxy),
# xmllint (libxml2-utils), GNU time (time), isql-fb (firebird3.0-utils).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-perf}"
build="$(cd "$build" && pwd)"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 500000)
runs="${RUNS:-3}"
compare="$build/bin/verixduo-compare"
reload="$build/bin/verix-reload"
lookups="$build/bin/verix-lookups"
proxy="$build/bin/verix-delay-proxy"
reference="${REFERENCE:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/verixan-bench.XXXXXX")"
port="${FB_PORT:-30$((RANDOM % 900 + 100))}"
slow_port=$((port + 1))
proxy_pid=""
cleanup() {
  [ -n "$proxy_pid" ] && kill "$proxy_pid" 2>/dev/null || true
  "$root/scripts/fbserver.sh" stop "$port" "$work/fbserver" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

for t in "$compare" "$reload" "$lookups" "$proxy"; do
  [ -x "$t" ] || { echo "bench: $t não encontrado; compile os alvos verixduo-compare verix-reload verix-lookups verix-delay-proxy" >&2; exit 2; }
done
command -v xmllint >/dev/null || { echo "bench: xmllint não instalado (pacote libxml2-utils)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench: /usr/bin/time não instalado (pacote time)" >&2; exit 2; }

inst="$work/inst"
# Only the command line is timed: the missing window program is no news here.
"$root/scripts/prepare-demo.sh" "$inst" "$build" 2>&1 >/dev/null | { grep -v "ainda não foi compilado" >&2 || true; }
# The current-account window also writes a fixed copy of its analysis: keep it here.
printf '[AUDESP]\r\nCopiaFixaCorrente=%s\r\n' "$work/COMPARACORRENTEMES.XML" >>"$inst/VERIXAN.INI"
datadir="$inst/dados/KORU_8/ARQ2024"
# The same installation with a chart of about 7,000 accounts and no index on BALCO.
big="$work/inst-big"
mkdir -p "$big/dados/KORU_8/ARQ2024"
cp "$inst/AUDESP.INI" "$inst/VERIXAN.INI" "$big/"
printf '[KORU]\r\nAno=2024\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%s\r\n' \
  "$big/dados/KORU_8/" >"$big/KORU.INI"
"$root/scripts/make-database.sh" --contas 7000 --sem-indice "$big/dados/KORU_8/ARQ2024/KORU2024.FDB" 2024 >/dev/null
xsddir="$root/demo/xsd/dadoscontabeis"

# best_of LABEL COMMAND...: runs the command RUNS times under GNU time and keeps
# the run with the least wall time. Sets WALL, CPU, RSS_MB.
best_of() {
  local label="$1"; shift
  WALL=""; CPU=""; RSS_MB=""
  local i w c m n="${BEST_OF_RUNS:-$runs}"
  for ((i = 0; i < n; i++)); do
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || true
    read -r w u s m < <(tail -1 "$work/time")
    c=$(echo "$u + $s" | bc)
    if [ -z "$WALL" ] || [ "$(echo "$w < $WALL" | bc)" = 1 ]; then
      WALL="$w"; CPU="$c"; RSS_MB=$((m / 1024))
      cp "$work/out" "$work/best_out"; cp "$work/err" "$work/best_err"
    fi
  done
  LC_ALL=C.UTF-8 printf "  %-44s parede %7.2fs  CPU %7.2fs  memória máx. %6d MB\n" "$label" "$WALL" "$CPU" "$RSS_MB"
}

# The comparison and xmllint are timed turn about (xmllint, comparison,
# xmllint, ...), so that a slow spell of a shared machine weighs on both.
declare -A BW BC BM
# run_once KEY COMMAND...: one run under GNU time; keeps the least wall time per KEY.
# A run that ends with status 2 (a file rejected or an error) is reported.
run_once() {
  local key="$1"; shift
  local w u s m c st=0
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || st=$?
  if [ "$st" -ge 2 ]; then
    echo "  aviso: $key terminou com erro ($st):" >&2; head -3 "$work/err" >&2
  fi
  read -r w u s m < <(tail -1 "$work/time")
  c=$(echo "$u + $s" | bc)
  if [ -z "${BW[$key]:-}" ] || [ "$(echo "$w < ${BW[$key]}" | bc)" = 1 ]; then
    BW[$key]="$w"; BC[$key]="$c"; BM[$key]=$((m / 1024))
    cp "$work/err" "$work/err_$key"
  fi
}
print_best() { # LABEL KEY
  LC_ALL=C.UTF-8 printf "  %-44s parede %7.2fs  CPU %7.2fs  memória máx. %6d MB\n" "$1" "${BW[$2]}" "${BC[$2]}" "${BM[$2]}"
}
print_ratio() { # LABEL KEY SIZE_MB
  LC_ALL=C.UTF-8 printf "  %-44s parede %6.2f×  CPU %6.2f×  memória/arquivos %5.2f\n" "$1" \
    "$(echo "scale=4; ${BW[$2]} / ${BW[lint]}" | bc)" "$(echo "scale=4; ${BC[$2]} / ${BC[lint]}" | bc)" \
    "$(echo "scale=4; ${BM[$2]} / $3" | bc)"
}

# A Firebird server on the loopback, over the same database: the comparisons
# are also timed through it (SERVER_RUNS times, default RUNS), directly and
# behind the delaying relay, and so is the look at the chart.
srv=""
slow=""
slowbig=""
server_install() { # FOLDER PORT [DATABASE FOLDER]
  local data="${3:-$inst/dados/KORU_8/}"
  mkdir -p "$1"
  cp "$inst/AUDESP.INI" "$inst/VERIXAN.INI" "$1/"
  printf '[KORU]\r\nAno=2024\r\nServidor=127.0.0.1/%s\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%s\r\nDiretorio_Servidor=%s\r\n' \
    "$2" "$data" "$data" >"$1/KORU.INI"
}
if "$root/scripts/fbserver.sh" start "$port" "$work/fbserver" >/dev/null 2>&1; then
  srv="$work/inst-srv"
  server_install "$srv" "$port"
  "$proxy" "$slow_port" "$port" "${DELAY_US:-250}" >"$work/proxy.log" 2>&1 &
  proxy_pid=$!
  sleep 0.5
  if kill -0 "$proxy_pid" 2>/dev/null; then
    slow="$work/inst-slow"
    server_install "$slow" "$slow_port"
    slowbig="$work/inst-slow-big"
    server_install "$slowbig" "$slow_port" "$big/dados/KORU_8/"
  fi
fi
server_runs="${SERVER_RUNS:-$runs}"

echo "Verixan: desempenho ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) núcleos, carga $(cut -d' ' -f1-3 /proc/loadavg), melhor de $runs)"
echo

for n in "${sizes[@]}"; do
  for kind in contabil corrente; do
    prefix="$work/${kind}_$n"
    python3 "$root/scripts/generate-audesp.py" --kind "$kind" --records "$n" --out-dir "$work" \
      --prefix "${kind}_$n" >/dev/null
    f1="${prefix}_aceito.xml"; f2="${prefix}_gerado.xml"
    size_mb=$(( ($(stat -c %s "$f1") + $(stat -c %s "$f2")) / 1048576 ))
    if [ "$kind" = contabil ]; then xsd="$xsddir/AUDESP_CONTASCONTABEIS_2024_A.XSD"; else xsd="$xsddir/AUDESP_CONTASCORRENTES_2024_A.XSD"; fi
    echo "$kind, $n registros por arquivo (os dois arquivos: $size_mb MB)"
    BW=(); BC=(); BM=()
    for ((r = 0; r < runs; r++)); do
      run_once lint xmllint --noout --stream --schema "$xsd" "$f1" "$f2"
      # The comparison as the windows make it when both files are inserted.
      run_once cmp "$compare" "$kind" "$f1" "$f2" --pasta-programa "$inst"
      run_once big "$compare" "$kind" "$f1" "$f2" --pasta-programa "$big"
    done
    # Saving the analysis is a command of its own: once more with --salvar.
    run_once save "$compare" "$kind" "$f1" "$f2" --pasta-programa "$inst" --salvar "$prefix.packet.xml"
    if [ ! -s "$prefix.packet.xml" ]; then
      echo "  aviso: a comparação não salvou a análise:" >&2; cat "$work/err_save" >&2
    fi
    print_best "xmllint --stream --schema (dois arquivos)" lint
    print_best "verixduo-compare (validação incluída)" cmp
    print_ratio "razão comparação / xmllint" cmp "$size_mb"
    print_best "verixduo-compare --salvar (uma vez)" save
    print_ratio "razão comparação e salvamento / xmllint" save "$size_mb"
    if [ -n "$reference" ]; then
      "$reference" "$kind" "$f1" "$f2" --pasta-programa "$inst" --salvar "$prefix.reference.xml" >/dev/null 2>&1 || true
      # The time of the save (SALVO_EM) is the one thing that must differ.
      if cmp -s <(sed -E 's/SALVO_EM="[^"]*"//' "$prefix.packet.xml") \
        <(sed -E 's/SALVO_EM="[^"]*"//' "$prefix.reference.xml"); then
        echo "  análise salva: idêntica à do programa de referência, salvo a hora do salvamento ($(stat -c %s "$prefix.packet.xml") bytes)"
      else
        echo "  análise salva: DIFERENTE da do programa de referência"
      fi
      rm -f "$prefix.reference.xml"
    fi
    print_best "plano de 7.000 contas sem índice" big
    print_ratio "razão (plano sem índice) / xmllint" big "$size_mb"
    if [ -n "$srv" ]; then
      for ((r = 0; r < server_runs; r++)); do
        run_once srvcmp "$compare" "$kind" "$f1" "$f2" --pasta-programa "$srv"
        [ -n "$slow" ] && run_once slowcmp "$compare" "$kind" "$f1" "$f2" --pasta-programa "$slow"
        # Turn about with xmllint again: this ratio is taken against it.
        [ -n "$slowbig" ] && run_once lint xmllint --noout --stream --schema "$xsd" "$f1" "$f2"
        [ -n "$slowbig" ] && run_once slowbig "$compare" "$kind" "$f1" "$f2" --pasta-programa "$slowbig"
      done
      print_best "banco no servidor (127.0.0.1)" srvcmp
      print_ratio "razão (servidor) / xmllint" srvcmp "$size_mb"
      if [ -n "$slow" ]; then
        print_best "servidor atrás do atraso de ${DELAY_US:-250} µs" slowcmp
        LC_ALL=C.UTF-8 printf "  %-44s parede %6.2f×\n" "razão (servidor com atraso) / embutido" \
          "$(echo "scale=4; ${BW[slowcmp]} / ${BW[cmp]}" | bc)"
        print_best "atraso e plano de 7.000 contas sem índice" slowbig
        print_best "xmllint (melhor de todas as vezes)" lint
        print_ratio "razão (atraso, plano sem índice) / xmllint" slowbig "$size_mb"
      fi
    fi
    rows=$(grep -o '<ROW ' "$prefix.packet.xml" | wc -l)
    echo "  linhas da análise: $rows"
    [ "$kind" = contabil ] && cp "$prefix.packet.xml" "$work/last_contabil.xml" && last_rows="$rows"
    [ "$kind" = corrente ] && cp "$prefix.packet.xml" "$work/last_corrente.xml"
    rm -f "$f1" "$f2" "$prefix.packet.xml"
  done
  echo
done

echo "Análise salva de ${last_rows:-?} linhas (contabil): carregar, filtrar as marcadas, salvar"
cp "$work/last_contabil.xml" "$datadir/COMPARAMESCONTABIL.XML"
best_of "verix-reload contabil" "$reload" contabil "$inst"
sed 's/^/    /' "$work/best_out"
echo "Análise salva (corrente): carregar, filtrar as marcadas, salvar"
cp "$work/last_corrente.xml" "$datadir/COMPARACORRENTEMES.XML"
best_of "verix-reload corrente" "$reload" corrente "$inst"
sed 's/^/    /' "$work/best_out"
echo

count="${LOOKUPS:-5000}"
echo "O plano de contas sozinho ($count linhas acrescentadas): por linha, por código distinto, uma leitura"
lookups_on() { # LABEL FOLDER RUNS
  BEST_OF_RUNS="$3" best_of "$1" "$lookups" "$2" "$count"
  sed 's/^/    /' "$work/best_out"
  { grep -v '^$' "$work/best_err" || true; } | head -3 | sed 's/^/    /'
}
lookups_on "motor embutido" "$inst" "$runs"
lookups_on "plano de 7.000 contas sem índice" "$big" "$runs"
if [ -n "$srv" ]; then
  lookups_on "servidor em 127.0.0.1:$port" "$srv" "$server_runs"
  [ -n "$slow" ] && lookups_on "servidor atrás do atraso" "$slow" "$server_runs"
else
  echo "  servidor Firebird não iniciou; nada medido pela rede"
fi

echo
# The ledger file against its current-account file, at the largest size.
"$root/scripts/bench-conferencia.sh" "$build" "${sizes[${#sizes[@]}-1]}"
