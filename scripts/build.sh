#!/usr/bin/env bash
# Configures and builds into build/; the installation folder is build/Tarvenhold.
#   scripts/build.sh --product    only what running the program needs: the program, its
#                                 libraries, the installation folder and the simulator (the
#                                 target "product"); a later full build goes on from there
#   scripts/build.sh --sanitize   everything with AddressSanitizer and UBSan, built with clang
#                                 (it builds the instrumented tree in two thirds of g++'s
#                                 time), into build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
options=()
targets=()
if [[ "${1:-}" == "--product" ]]; then
    targets=(--target product)
elif [[ "${1:-}" == "--sanitize" ]]; then
    folder=build-sanitize
    options+=(-DTARVENHOLD_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++)
    # A folder configured by g++ before is started afresh: CMake does not change compilers.
    if [[ -f $folder/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$folder/CMakeCache.txt"; then
        rm -rf "$folder"
    fi
    # Build tools that run during the build (the text compiler) are instrumented too; what
    # they leave allocated at their end is no fault of the build.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$folder" --parallel "$(nproc)" "${targets[@]}"
