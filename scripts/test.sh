#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Extra arguments go to
# ctest, e.g. scripts/test.sh -L link
#   scripts/test.sh --sanitize [...]   builds with AddressSanitizer and UBSan (clang) into
#                                      build-sanitize/ and runs the suite there; the first
#                                      error either finds fails the test that met it (a test
#                                      that failed only by the leak checker's own crash after
#                                      it passed runs once more, and the output says so)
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
if [[ "$folder" == build ]]; then
    exec ctest --test-dir "$folder" --output-on-failure --parallel "$(nproc)" "$@"
fi
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
ctest --test-dir "$folder" --output-on-failure --parallel "$(nproc)" "$@" || status=$?
# The leak checker has a known intermittent fault of its own: it may crash when the process
# ends. When every failure was only that, after the test itself had passed, those tests run
# once more; a leak, a sanitizer finding or a failed check is never repeated.
if [[ $status -ne 0 ]]; then
    temporary="$folder/Testing/Temporary"
    crashed=$(scripts/leak-checker-crashes.sh "$temporary/LastTest.log" | sort)
    failed=$(cut -d: -f2- "$temporary/LastTestsFailed.log" | sort)
    if [[ -n "$crashed" && "$crashed" == "$failed" ]]; then
        echo "The leak checker itself crashed at the end of these tests after they passed;"
        echo "each runs once more:"
        echo "$crashed" | sed 's/^/    /'
        status=0
        ctest --test-dir "$folder" --output-on-failure --rerun-failed || status=$?
    fi
fi
exit $status
