#!/usr/bin/env bash
# Installs a built tree into a temporary DESTDIR and checks what a packager relies on: the
# layout, search paths that point into the installed tree (not back into the build tree),
# and the installed host printing a forecast with the installed module and database tool.
# Usage: scripts/check-install.sh BUILD_DIR (run by ctest as install_layout).
set -euo pipefail
build="${1:?usage: check-install.sh BUILD_DIR}"
build="$(cd "$build" && pwd)"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage/root" cmake --install "$build" >/dev/null
prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")"
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
root="$stage/root$prefix"

failed=0
fail() {
  echo "install: $*" >&2
  failed=1
}

expected=(
  bin/zorva-host bin/zorva-dialogs bin/zorva-contracts bin/zorva-erpdb
  "$libdir/libD84339_AD17192.so" "$libdir/libzorva_erpdb.so"
  share/man/man1/zorva-host.1 share/man/man1/zorva-dialogs.1
  share/man/man1/zorva-contracts.1 share/man/man1/zorva-erpdb.1
  share/doc/zorva-ven121/README.md share/doc/zorva-ven121/docs/ARCHITECTURE.md
)
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "missing $file"
done
# Only what ships: no test, benchmark, fuzz target or build-time generator.
unexpected="$(find "$root" -type f \( -name '*_test' -o -name '*_bench' -o -name 'fuzz_*' -o -name '*generator*' \))"
[ -z "$unexpected" ] || fail "installed but build-time only: $unexpected"

for file in bin/zorva-host bin/zorva-erpdb "$libdir/libD84339_AD17192.so"; do
  runpath="$(readelf -d "$root/$file" | sed -n 's/.*R\(UN\)\?PATH.*\[\(.*\)\]/\2/p')"
  case "$runpath" in
    *"$build"*) fail "$file still searches the build tree ($runpath)" ;;
    *'$ORIGIN'*) ;;
    *) fail "$file has no search path relative to itself ($runpath)" ;;
  esac
done
grep -q '^\.SH DESCRIPTION' "$root/share/man/man1/zorva-erpdb.1" || fail "zorva-erpdb.1 has no DESCRIPTION section"
[ "$failed" -eq 0 ] || exit 1

# The installed programs, run from the installed tree: a small sample database centred on
# 15/12/2026, then that month's forecast as PDF.
"$root/bin/zorva-erpdb" init "$stage/db" --orders 40 --reference-day 15/12/2026 >/dev/null
out="$("$root/bin/zorva-host" --db "$stage/db" --batch --type S --from 01/12/2026 --to 31/12/2026 \
  --pdf "$stage/forecast.pdf")"
echo "$out"
[ -s "$stage/forecast.pdf" ] || { echo "install: the installed host wrote no PDF" >&2; exit 1; }
echo "install: layout under $prefix and the installed host's forecast are fine"
