#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with, or the packages
# named as arguments (scripts/pictures.sh asks for its own this way).
# Only what is missing is installed; apt-get update runs once, and only then.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev qt6-base-dev libgl-dev
  postgresql-15 postgresql-15-orafce postgresql-contrib libpq-dev
  libxlsxwriter-dev libpugixml-dev libcurl4-openssl-dev openssl python3-openpyxl
  python3-spyne python3-zeep
  libcairo2-dev libfontconfig-dev libfreetype-dev libqpdf-dev
  fonts-liberation poppler-utils
  cups printer-driver-cups-pdf
  help2man dpkg-dev
)
case "${1:-}" in
  --help|-h)
    echo "Usage: scripts/setup-deps.sh [PACKAGE...]"
    echo "Installs with apt-get (as root) those of the project's Debian packages, or of the"
    echo "PACKAGEs given, that are missing."
    exit 0 ;;
esac
if [ $# -gt 0 ]; then
  packages=("$@")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: run as root (or install them with apt-get) and try again" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
