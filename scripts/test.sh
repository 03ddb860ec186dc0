#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Extra arguments go to
# ctest, e.g. scripts/test.sh -L link
#   scripts/test.sh --sanitize [...]   builds with AddressSanitizer and UBSan (clang) into
#                                      build-sanitize/ and runs the suite there; the first
#                                      error either finds fails the test that met it
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
build=(scripts/build.sh)
needs=--test
if [[ "${1:-}" == "--sanitize" ]]; then
    shift
    folder=build-sanitize
    build+=(--sanitize)
    needs=--sanitize
fi
scripts/deps.sh "$needs"
"${build[@]}"
export QT_QPA_PLATFORM=offscreen
if [[ "$folder" == build-sanitize ]]; then
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi
ctest --test-dir "$folder" --output-on-failure --parallel "$(nproc)" "$@"
