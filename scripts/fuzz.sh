#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# checks) in build-fuzz/ and runs each for the given number of seconds,
# starting from its corpus in fuzz/corpus/<target>/. New interesting inputs go
# to build-fuzz/corpus-new/<target>/ (copy the useful ones into the corpus);
# a crashing input is written as build-fuzz/crashes/<target>/crash-* and the
# script ends with status 1.
#
#   scripts/fuzz.sh [segundos-por-alvo]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "uso: $0 [segundos-por-alvo]" >&2; exit 2; }
. scripts/fuzz-build.inc.sh
build_fuzzers
status=0
for t in "${fuzz_targets[@]}"; do
  new="$fuzz_dir/corpus-new/$t"; crashes="$fuzz_dir/crashes/$t"
  mkdir -p "$new" "$crashes"
  echo "== $t ($seconds s)" >&2
  if ! "$fuzz_dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$crashes/" -print_final_stats=1 "$new" "fuzz/corpus/$t" \
       > "$fuzz_dir/$t.log" 2>&1; then
    echo "fuzz: $t falhou; veja $fuzz_dir/$t.log e $crashes/" >&2
    tail -n 40 "$fuzz_dir/$t.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$fuzz_dir/$t.log" >&2 || true
  fi
done
exit $status
