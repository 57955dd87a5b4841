# Shared settings of the build and test scripts; sourced, not run.
# VOX_BUILD_ROOT chooses the build folder (default: build/ in the checkout), so that several
# working copies or people can build side by side; each build folder has its own Wine prefix.
VOX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VOX_BUILD_ROOT=${VOX_BUILD_ROOT:-$VOX_ROOT/build}
VOX_BUILD64=$VOX_BUILD_ROOT/win64
VOX_BUILD32=$VOX_BUILD_ROOT/win32
export WINEPREFIX=$VOX_BUILD_ROOT/wineprefix
export WINEDEBUG=-all
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver
export WINEARCH=win64
# Keeps Wine from asking to install Mono and Gecko when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
