#!/usr/bin/env bash
# Continuous-integration step: builds the fuzz targets with clang in
# build-fuzz/ and runs each once over every input of its corpus
# (fuzz/corpus/<target>/). Any crash, leak of an error or sanitizer report
# fails the step. Takes seconds once built.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fuzz-build.inc.sh
build_fuzzers
start=$(date +%s)
status=0
for t in "${fuzz_targets[@]}"; do
  if ! "$fuzz_dir/fuzz/$t" -runs=0 -timeout=30 "fuzz/corpus/$t" > "$fuzz_dir/$t.replay.log" 2>&1; then
    echo "fuzz-replay: $t falhou" >&2
    tail -n 40 "$fuzz_dir/$t.replay.log" >&2
    status=1
  else
    echo "fuzz-replay: $t ok ($(ls "fuzz/corpus/$t" | wc -l) entradas)" >&2
  fi
done
echo "fuzz-replay: $(( $(date +%s) - start )) s" >&2
exit $status
