#!/usr/bin/env bash
# Installs every package the build, the program and the tests need on a fresh Debian 12 machine.
# Idempotent: packages already present are left alone, and the package lists are fetched at most once.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build ccache pkg-config git
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # libraries the system uses
  libsqlite3-dev sqlite3 unixodbc-dev unixodbc odbc-mariadb tdsodbc odbc-postgresql
  libsodium-dev zlib1g-dev libjpeg-dev libqrencode-dev libcurl4-openssl-dev libxlsxwriter-dev
  # user interface
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-qpa-plugins
  fonts-dejavu-core fonts-noto-core fonts-hosny-amiri
  # the server that the server-database tests run against
  mariadb-server mariadb-client
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
