#!/bin/sh
# Runs one Windows program under Wine for ctest. Wine's helper processes inherit output pipes,
# so the program writes to a file (standard input from /dev/null) that is printed afterwards;
# otherwise ctest waits for the helpers or hangs.
out=$(mktemp)
"${WINELOADER:-/usr/lib/wine/wine64}" "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
