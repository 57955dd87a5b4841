#!/usr/bin/env bash
# The main job: installs what is missing, builds, installs the stand-in engine into the private
# Wine prefix and runs the host program on it in the Japanese locale.
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$(dirname "$0")/wine-server.sh"

"$VOX_ROOT/scripts/prepare.sh"

trap wine_server_stop EXIT
wine_server_start ja_JP.UTF-8
run() { "$VOX_ROOT/tests/wine-run.sh" "$@" | iconv -f CP932 -t UTF-8 | tr -d '\r'; }
run "$VOX_BUILD64/bin/vvinstall.exe" install
run "$VOX_BUILD64/bin/voxhost.exe" "$@"
