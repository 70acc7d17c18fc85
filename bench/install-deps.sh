#!/usr/bin/env bash
# What the benchmarks need beyond the tests' packages (scripts/install-deps.sh --tests): the reference
# program of the whole-process comparison (ledger-cli, Debian's "ledger"), callgrind for instruction
# counts, and /usr/bin/time for the peak memory of a process. Idempotent; never part of the test run.
set -euo pipefail
packages=(ledger valgrind time)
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
