#!/usr/bin/env bash
# Installs what is missing on a fresh Debian 12 machine, in two sets:
#   install-deps.sh          what building and running the program needs (scripts/run.sh)
#   install-deps.sh --tests  that, and what the tests and benchmarks need as well (scripts/test.sh)
#   install-deps.sh --bench  that, and what the benchmarks' comparisons alone need (bench/install-deps.sh)
# Idempotent and quick when nothing is missing: one package query for the whole list. The package
# lists are fetched only when something must be installed.
#
# The server-database tests run their own throw-away MariaDB (scripts/test-mariadb.sh). They need the
# server's programs only, "mariadb-server-core", which installs no system service: nothing starts at
# boot, and nothing listens until a test run starts its own instance.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build ccache pkg-config git mold
  # libraries the system uses, and the ODBC drivers of the server databases it can use
  libsqlite3-dev sqlite3 unixodbc-dev unixodbc odbc-mariadb tdsodbc odbc-postgresql
  libsodium-dev zlib1g-dev libjpeg-dev libqrencode-dev libzint-dev libcurl4-openssl-dev libxlsxwriter-dev libzip-dev nlohmann-json3-dev
  # user interface
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-datavisualization-dev libqt6opengl6-dev libgl-dev qt6-qpa-plugins
  # Qt's own dialogs (the file dialog) in the user's language
  qt6-translations-l10n
  fonts-dejavu-core fonts-noto-core
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the sanitizer build's compiler and its sanitizer libraries
  clang-19 libclang-rt-19-dev
  # the loopback TLS server of the senders' tests (a self-signed certificate the client must refuse)
  libssl-dev
  # the throw-away server of the server-database tests: its programs, and the client to set it up
  mariadb-server-core mariadb-client
  # the server programs of the throw-away PostgreSQL the test of a location refused there starts
  postgresql-15
  # a real X server for trying the program's window as a user would: keys and clicks, a screenshot
  xvfb xdotool x11-apps netpbm
  # a window manager for that X server, where dialogs must be placed and focused as on a desktop
  openbox
  # the PDF tests check the files the report writers make and render their pages
  poppler-utils qpdf
  # the barcode and QR tests read the printed codes back with a real reader
  zbar-tools
  # the Excel export test reads the workbook back with a real reader
  python3-openpyxl
)
# The reference program of the whole-process comparison (ledger-cli, Debian's "ledger"), callgrind for
# instruction counts, /usr/bin/time for a process's peak memory: never part of the test run.
bench_packages=(ledger valgrind time)

case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  --bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: $0 [--tests | --bench]" >&2; exit 2 ;;
esac

# Every package in one query: installed ones print "name install ok installed".
# dpkg-query fails when it knows a package not at all (never installed): the list is still complete.
installed=$({ dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
  awk '$4 == "installed" { print $1 }')
missing=()
for p in "${packages[@]}"; do
  grep -qx -- "$p" <<<"$installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
