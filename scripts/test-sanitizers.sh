#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs it. Leaks inside the Firebird client and Qt are
# suppressed by name (scripts/lsan.supp); every other leak, overflow or
# undefined operation fails the run.
#
#   [VERIXAN_DETECT_LEAKS=0] scripts/test-sanitizers.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
dir="${VERIXAN_ASAN_DIR:-build-asan}"
jobs="${VERIXAN_JOBS:-$(nproc)}"
start=$(date +%s)
mkdir -p "$dir"
cmake -S . -B "$dir" -DVERIXAN_SANITIZE=ON -DVERIXAN_TEST_LANG=C.UTF-8 -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$dir/configure.log" 2>&1 || {
  cat "$dir/configure.log" >&2; exit 1; }
cmake --build "$dir" -j"$jobs"
built=$(date +%s)
# VERIXAN_DETECT_LEAKS=0 leaves out the leak check: its scan at process exit
# now and then trips over the threads of the embedded Firebird engine.
export ASAN_OPTIONS="detect_leaks=${VERIXAN_DETECT_LEAKS:-1}:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
# Left out under the sanitizers: the memory-limit test (AddressSanitizer
# reserves its shadow memory up front, so an address-space limit ends it
# before the program runs) and the screen test (the X keyboard library it
# loads reads past a buffer, which the strict string checks report).
skip='XmlMemoryLimit|tst_screen'
ctest --test-dir "$dir" --output-on-failure -j"$jobs" -E "$skip" "$@" || status=$?
end=$(date +%s)
echo "sanitizers: build $(( (built - start) / 60 )) min $(( (built - start) % 60 )) s," \
     "tests $(( (end - built) / 60 )) min $(( (end - built) % 60 )) s" >&2
exit $status
