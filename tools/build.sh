#!/usr/bin/env bash
# Configures and builds one preset (default: release). Usage: tools/build.sh [preset] [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-release}"; shift || true
cd "$root"
if [ ! -f "build/$preset/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
jobs="${JOBS:-$(nproc)}"
cmake --build "build/$preset" -j "$jobs" ${1:+--target "$@"}
