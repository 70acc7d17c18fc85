#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test. Server-database tests run against a throw-away MariaDB on loopback that this script
# starts and stops; without it they skip with a message.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh --tests

build=${ZYL_TEST_BUILD:-build/test}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
# The sanitizer build compiles with Clang: at -O0 with the sanitizers it makes the same checked code in
# under half GCC's time (the forms library: 48 s against 105 s of processor time), and its
# UndefinedBehaviorSanitizer also checks each member call's object type. The program's own build
# (scripts/run.sh) stays with GCC. ZYL_TEST_CXX names another compiler.
cxx=${ZYL_TEST_CXX:-clang++-19}
cc=${ZYL_TEST_CC:-clang-19}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZYL_SANITIZE=ON -DZYL_TESTS=ON \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
cmake --build "$build" -j "$(nproc)"

# The tests' data locations live in memory where the machine has room there (2 GB free), as the test
# server's data does: the embedded engine syncs every commit to the disk, and a ledger case makes a
# location of a hundred tables and syncs some 200 times, 2.6 ms each on a disk shared with a build (a
# fifth of such a case). The engine's code is the same; only the disk's wait is gone. ZYL_TEST_DATA
# names the folder.
data_root=""
if [ -z "${ZYL_TEST_DATA:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt 2097152 ]; then
  data_root=$(mktemp -d /dev/shm/zyl-test-data.XXXXXX)
  export ZYL_TEST_DATA="$data_root"
fi
cleanup() {
  if [ -n "$data_root" ]; then rm -rf "$data_root"; fi
  if [ -f "$root/scripts/test-mariadb.sh" ]; then
    bash "$root/scripts/test-mariadb.sh" stop "$build/mariadb" >/dev/null 2>&1 || true
    bash "$root/scripts/test-mariadb.sh" stop "$build/mariadb-outage" >/dev/null 2>&1 || true
  fi
  bash "$root/scripts/test-postgres.sh" stop "$build/postgres" >/dev/null 2>&1 || true
}
trap cleanup EXIT

if [ -f scripts/test-mariadb.sh ]; then
  eval "$(bash "$root/scripts/test-mariadb.sh" start "$build/mariadb")"
  # The outage tests' own server, which they stop: one after the other, as each takes the first free port.
  eval "$(bash "$root/scripts/test-mariadb.sh" start "$build/mariadb-outage" ZYL_TEST_MARIADB_OUTAGE)"
fi
# A PostgreSQL server only for the test that a location there is refused at connection, named.
eval "$(bash "$root/scripts/test-postgres.sh" start "$build/postgres")"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd "$build"
log="$build/ctest-output.log"
set +e
ctest --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
# The leak checker's own stop-the-world tracer sometimes crashes at a test program's exit (signal 11
# walking a thread's dynamic TLS), after every test in it has passed: that is the checker failing,
# not a test nor a report. The failed programs then run once more, and their second answer counts;
# a failing test or a sanitizer report fails both runs.
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
  echo "The leak checker's tracer crashed; running the failed test programs once more."
  ctest --rerun-failed --output-on-failure --timeout 600
  rc=$?
fi
exit "$rc"
