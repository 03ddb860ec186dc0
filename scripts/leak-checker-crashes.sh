#!/usr/bin/env bash
# Names, one a line, the tests of a CTest log (Testing/Temporary/LastTest.log) whose only
# fault was a crash of the leak checker itself when the process ended: the output holds the
# checker's own fatal error and the test's "[  PASSED  ]", and no leak report, no other
# sanitizer finding and no failed check. The checker has such a known intermittent fault,
# met most where threads end while it stops them. scripts/test.sh --sanitize runs those
# tests once more; nothing else is ever repeated.
#   scripts/leak-checker-crashes.sh build-sanitize/Testing/Temporary/LastTest.log
set -euo pipefail
awk '
    /^[0-9]+\/[0-9]+ Testing: / {
        name = substr($0, index($0, " Testing: ") + 10)
        crashed = passed = found = 0
        next
    }
    /LeakSanitizer has encountered a fatal error/ { crashed = 1 }
    /^\[  PASSED  \] 1 test\./ { passed = 1 }
    /\[  FAILED  \]|ERROR: [A-Za-z]*Sanitizer|runtime error:|^SUMMARY: / { found = 1 }
    /^<end of output>$/ {
        if (name != "" && crashed && passed && !found)
            print name
        name = ""
    }
' "$1"
