#!/usr/bin/env bash
# Installs what is needed, builds the sanitizer build and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
"$root/tools/build.sh" sanitize
cd "$root"
# Tests never touch a real display, sound card or the user's data folder.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset sanitize -j "$(nproc)" "$@"
