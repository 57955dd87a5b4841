#!/usr/bin/env bash
# Configures and builds both targets: 64-bit (tested under Wine) and 32-bit (built only).
set -euo pipefail
source "$(dirname "$0")/env.sh"

# Configuring every time is quick and picks up folders that appeared since the last build.
configure() {  # build-dir toolchain-file
  cmake -S "$VOX_ROOT" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$VOX_ROOT/cmake/$2" >/dev/null
}

configure "$VOX_BUILD64" mingw-w64-x86_64.cmake
configure "$VOX_BUILD32" mingw-w64-i686.cmake
cmake --build "$VOX_BUILD64" -- -k 0
cmake --build "$VOX_BUILD32" -- -k 0
