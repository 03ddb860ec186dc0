#!/usr/bin/env bash
# The tests that scripts/test.sh --sanitize runs once more: only those whose one fault was a
# crash of the leak checker itself after they passed. data/LastTest.log holds a CTest log
# with one test of each kind: that crash (twice), a leak report, a failed check, an
# undefined behaviour and a use after free (each with or without the crash), and a pass.
set -euo pipefail
here=$(dirname "$0")
expected='ChartReport.printsTheChartLeftWithPrintOnOnePage
Locales/Identification.everyModelIsIdentifiedAtItsAddress/"pt_BR"'
actual=$("$here/../../scripts/leak-checker-crashes.sh" "$here/data/LastTest.log")
if [[ "$actual" != "$expected" ]]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$actual"
    exit 1
fi
