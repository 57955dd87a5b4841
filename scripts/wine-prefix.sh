#!/usr/bin/env bash
# Creates the private Wine prefix of the build folder (once): null graphics driver, so that
# hidden windows and modal message boxes work without a display.
set -euo pipefail
source "$(dirname "$0")/env.sh"

if [ ! -f "$WINEPREFIX/.vox-ready" ]; then
  mkdir -p "$WINEPREFIX"
  "$WINELOADER" wineboot --init </dev/null >/dev/null 2>&1
  "$WINELOADER" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  "$WINESERVER" -w
  touch "$WINEPREFIX/.vox-ready"
fi
