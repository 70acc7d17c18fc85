#!/usr/bin/env bash
# The instructions of a save: ledger_bench's writing parts (bulk load and single saves) under
# callgrind, each side's instructions per voucher beside the clock's figures.
#   bench/save_instructions.sh BUILD_DIR [ledger_bench options]   (default: --parts bulk,singles --small)
set -euo pipefail
build=${1:?build folder (e.g. build/rel)}
shift
bench=$(realpath "$build/bench/ledger_bench")
[ $# -gt 0 ] || set -- --parts bulk,singles --small
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"
ZYL_BENCH_CALLGRIND_OUT="$out/cg.out" valgrind --tool=callgrind --collect-atstart=no --instr-atstart=no \
  --callgrind-out-file="$out/cg.out" -q "$bench" "$@"
