#!/usr/bin/env bash
# Installs what the program needs and is missing (never the test packages nor a database server),
# builds the program and starts it. With no data location given, it uses ./data (an embedded SQLite
# location), creating it when missing. Arguments go to the program ("--help" lists them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

build=${ZYL_BUILD:-build/release}
# Configured once; the build configures again by itself when a CMake file changed.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_TESTS=OFF
fi
cmake --build "$build" -j "$(nproc)" --target zylgl

exec "$build/shell/zylgl" "$@"
