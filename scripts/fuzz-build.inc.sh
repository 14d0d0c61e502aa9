# Shared by scripts/fuzz.sh and scripts/fuzz-replay.sh: configures build-fuzz
# with clang and the fuzz targets on, and builds them.
fuzz_targets=(fuzz_xml_reading fuzz_data_packet fuzz_ini fuzz_schema_name fuzz_error_messages)
fuzz_dir="${VERIXAN_FUZZ_DIR:-build-fuzz}"

build_fuzzers() {
  mkdir -p "$fuzz_dir"
  command -v clang++ > /dev/null || { echo "fuzz: clang++ não instalado (pacote clang)" >&2; exit 1; }
  cmake -S . -B "$fuzz_dir" -DVERIXAN_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$fuzz_dir/configure.log" 2>&1 || {
    cat "$fuzz_dir/configure.log" >&2; exit 1; }
  cmake --build "$fuzz_dir" --target "${fuzz_targets[@]}" -j"${VERIXAN_JOBS:-$(nproc)}"
}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
