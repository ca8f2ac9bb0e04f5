#!/usr/bin/env bash
# Installs what is needed, builds the release build and runs beatclimb with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh" >&2
"$root/tools/build.sh" release beatclimb >&2
exec "$root/build/release/beatclimb" "$@"
