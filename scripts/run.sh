#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With no data location given, it uses
# ./data (an embedded SQLite location), creating it when missing. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

build=${ZYL_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target zylgl

exec "$build/shell/zylgl" "$@"
