#!/usr/bin/env bash
# Installs what the program needs and is missing (never the test packages nor a database server),
# builds the program and starts it: the log-in window, then the main window. With no data location
# given, it uses ./data (an embedded SQLite location), creating it when missing. Arguments go to the
# program ("--help" lists them). ZYL_BUILD names another build folder (default build/release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The program is a desktop window: without a display there is nothing to show it on (drawing off
# screen is for the tests, never for a user). Only the answers that need no window go on.
needs_window=1
for a in "$@"; do
  case "$a" in --help|-h|--version|-V|--prepare) needs_window=0 ;; esac
done
if [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then unset QT_QPA_PLATFORM; fi
if [ "$needs_window" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display was found (neither DISPLAY nor WAYLAND_DISPLAY is set): start the program in a desktop" >&2
  echo "session. \"$0 --prepare\" makes the data location ready without a window." >&2
  exit 1
fi

bash scripts/install-deps.sh

build=${ZYL_BUILD:-build/release}
# Configured once; the build configures again by itself when a CMake file changed.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYL_TESTS=OFF
fi
# One core is left to the desktop the program is started from.
cores=$(nproc)
cmake --build "$build" -j "$(( cores > 1 ? cores - 1 : 1 ))" --target zylgl

exec "$build/app/zylgl" "$@"
