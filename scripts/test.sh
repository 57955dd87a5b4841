#!/usr/bin/env bash
# The test command: installs what is missing, builds both targets, prepares the Wine prefix and
# runs the 64-bit tests under Wine, the Japanese ones (code page 932, language 0x0411) and then
# the English ones, each with a wineserver started in that locale.
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$(dirname "$0")/wine-server.sh"

"$VOX_ROOT/scripts/prepare.sh"

trap wine_server_stop EXIT
status=0
for phase in "ja ja_JP.UTF-8" "en en_US.UTF-8"; do
  set -- $phase
  wine_server_start "$2"
  ctest --test-dir "$VOX_BUILD64" -L "^$1\$" --output-on-failure --no-tests=ignore ${VOX_CTEST_ARGS:-} || status=1
  wine_server_stop
done
exit $status
