#!/usr/bin/env bash
# Everything a fresh machine needs before a run: packages and locales, both targets built, the
# Wine prefix of the build folder.
set -euo pipefail
dir=$(dirname "$0")
"$dir/setup.sh"
"$dir/build.sh"
"$dir/wine-prefix.sh"
