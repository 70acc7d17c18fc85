#!/usr/bin/env bash
# What the benchmarks need: the tests' packages and those of the comparisons alone (the reference
# program ledger-cli, callgrind, /usr/bin/time; the list is in scripts/install-deps.sh). Idempotent;
# never part of the test run.
set -euo pipefail
exec bash "$(cd "$(dirname "$0")/.." && pwd)/scripts/install-deps.sh" --bench
