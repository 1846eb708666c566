#!/usr/bin/env bash
# Builds the Debian package of what ships (the four programs, the module, the client
# library, manual pages and documents) in build-package/, configured for /usr and without
# tests, and prints the .deb's path. Install it with: apt-get install ./zorva-ven121_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
case "${1:-}" in
  --help|-h)
    echo "Usage: scripts/package.sh"
    echo "Builds build-package/zorva-ven121_VERSION_ARCH.deb (ZORVA_PACKAGE_BUILD_DIR for another folder)."
    exit 0 ;;
  "") ;;
  *) echo "package: no arguments expected (see --help)" >&2; exit 2 ;;
esac
"$root/scripts/setup-deps.sh"
build="${ZORVA_PACKAGE_BUILD_DIR:-$root/build-package}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
fi
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zorva-ven121_*.deb
