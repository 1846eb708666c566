#!/usr/bin/env bash
# Installs what is missing, configures once and builds incrementally into build/: the
# targets named as arguments (and what they need), or everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/compiler-cache.sh"
"$root/scripts/setup-deps.sh"
build="${ZORVA_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" --target "$@"
else
  cmake --build "$build"
fi
