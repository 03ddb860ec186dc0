#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz (the program's file readers under libFuzzer,
# AddressSanitizer and UBSan, built with clang into build-fuzz/) for a bounded time each,
# seeded from the shipped files and the tests' files. Fails when a target crashes, hangs
# (10 s on one input) or grows past 2 GB of memory; the input that did it is kept in
# build-fuzz/findings/. Not part of the test suite.
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [seconds per target]" >&2
    exit 2
fi
scripts/deps.sh --fuzz
# The build's own tools run instrumented too; what they leave allocated is no finding.
ASAN_OPTIONS=detect_leaks=0 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTARVENHOLD_FUZZ=ON >/dev/null
ASAN_OPTIONS=detect_leaks=0 cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_targets

# The files each target starts from.
seeds() {
    case "$1" in
    fuzz_driver) find install/Drivers tests -name '*.wcd' ;;
    fuzz_version_list) find install/Drivers tests -name '*.ver' ;;
    fuzz_rating_tables) find install/Drivers tests -name '*.def' ;;
    fuzz_parameter_file) find tests -name '*.par' ;;
    fuzz_records) find tests \( -name '[0-9][0-9].qtp' -o -name '*.mot' -o -name '*.app' \) ;;
    fuzz_main_file) find tests -name 'Project.qtp' ;;
    fuzz_settings) find tests -name '*.ini' ;;
    fuzz_chart_file) find tests -name '*.cht' ;;
    fuzz_point_stream) find tests -name '*.tcf0' ;;
    fuzz_macro_file) find tests -name '*.ma[1-6]' ;;
    fuzz_keypad_image) find tests -name '*.hmi' ;;
    fuzz_remote_list) find tests -name '*.rem' ;;
    fuzz_update_address) find install/Drivers tests -iname 'URLUpdate.def' ;;
    fuzz_error_files) find tests \( -name '*.rer' -o -name '*.wer' \) ;;
    fuzz_grid_description) find install/Drivers -name 'KVX09V26*E.wcd' -o -name 'YBN0*E.wcd' ;;
    esac
}

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/findings
failed=()
for target in build-fuzz/tests/fuzz/fuzz_*; do
    [[ -f "$target" && -x "$target" ]] || continue # not the build's own folders
    name=$(basename "$target")
    corpus=build-fuzz/corpus/$name
    seedFolder=build-fuzz/seeds/$name
    rm -rf "$seedFolder"
    mkdir -p "$corpus" "$seedFolder"
    seeds "$name" | while read -r file; do
        cp "$file" "$seedFolder/$(echo "$file" | tr '/' '_')"
    done
    echo "== $name: $seconds s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" \
        "$corpus" "$seedFolder" >"build-fuzz/$name.log" 2>&1; then
        tail -n 40 "build-fuzz/$name.log"
        failed+=("$name")
    else
        grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "build-fuzz/$name.log" | tr '\n' ' '
        echo
    fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "Failed: ${failed[*]} (logs in build-fuzz/, inputs in build-fuzz/findings/)" >&2
    exit 1
fi
echo "Every fuzz target ran $seconds s without a finding."
