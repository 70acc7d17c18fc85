#!/usr/bin/env bash
# The program's start-up under Xvfb, as a user meets it: from the start of the process to the log-in
# window shown (goal: 0.5 s), and from Accept (F2) in the log-in window to the main window shown, less
# the password check's own time (goal: 0.5 s). The password check is timed on the same location by a
# log-in with a wrong password, from F2 to the refusal's message shown (each round's log-in clears the
# one failure it leaves, so no delay for failures ever applies).
#
#   bench/startup_bench.sh [PROGRAM] [ROUNDS]      (PROGRAM: build/rel/shell/zylgl; ROUNDS: 7)
#
# Needs Xvfb and xdotool (scripts/install-deps.sh). A fresh data location is prepared in a folder of
# its own and its first password set through the windows (untimed); then each round starts the
# program, logs in and stops it. Medians, with the load average. A window is "shown" when X reports
# it viewable (xdotool's --onlyvisible): no window manager runs, so nothing else delays the mapping.
set -euo pipefail

program=$(readlink -f "${1:-build/rel/shell/zylgl}")
rounds=${2:-7}
password='Start-Bench-9'
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed" >&2; exit 1; }

work=$(mktemp -d /tmp/startup_bench.XXXXXX)
display=":$(( 200 + $$ % 500 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

now() { echo "${EPOCHREALTIME/[.,]/}"; }  # microseconds

# The first viewable window of the program other than those listed; its id once it shows (30 s at most).
wait_window() {
  local skip=" $* " deadline=$(( $(now) + 30000000 ))
  while [ "$(now)" -lt "$deadline" ]; do
    for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
      case "$skip" in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
    done
  done
  echo "no window" >&2
  return 1
}

typed() {  # the window takes the keyboard, then the keys
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  shift
  xdotool "$@"
}

start() {
  "$program" "$work/data" >"$work/out.txt" 2>&1 &
  program_pid=$!
}

stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) / 1000 }'; }

# The location, and its first password (the administrator "001" has none yet).
mkdir -p "$work/data"
"$program" --prepare "$work/data" >"$work/prepare.txt" 2>&1 || { cat "$work/prepare.txt" >&2; exit 1; }
start
login=$(wait_window)
typed "$login" type --delay 20 "001"
typed "$login" key F2
change=$(wait_window "$login")
typed "$change" type --delay 20 "$password"
typed "$change" key Tab
typed "$change" type --delay 20 "$password"
typed "$change" key F2
wait_window "$login" "$change" >/dev/null
stop

login_ms=() main_ms=() check_ms=()
for r in $(seq "$rounds"); do
  # The log-in window after the start, and the main window after Accept.
  t0=$(now)
  start
  login=$(wait_window)
  t1=$(now)
  typed "$login" type --delay 10 "001"
  typed "$login" key Tab
  typed "$login" type --delay 10 "$password"
  t2=$(now)
  typed "$login" key F2
  wait_window "$login" >/dev/null
  t3=$(now)
  stop
  login_ms+=("$(ms "$t0" "$t1")")
  main_ms+=("$(ms "$t2" "$t3")")
  # The password check alone: a wrong password, F2 to the refusal shown.
  start
  login=$(wait_window)
  typed "$login" type --delay 10 "001"
  typed "$login" key Tab
  typed "$login" type --delay 10 "wrong-$password"
  t4=$(now)
  typed "$login" key F2
  wait_window "$login" >/dev/null
  t5=$(now)
  stop
  check_ms+=("$(ms "$t4" "$t5")")
  echo "round $r: log-in window ${login_ms[-1]} ms after the start; main window ${main_ms[-1]} ms after Accept;" \
    "password check (a refusal shown) ${check_ms[-1]} ms; load $(cut -d' ' -f1-3 /proc/loadavg)"
done

login_median=$(printf '%s\n' "${login_ms[@]}" | median)
main_median=$(printf '%s\n' "${main_ms[@]}" | median)
check_median=$(printf '%s\n' "${check_ms[@]}" | median)
after_check=$(awk -v a="$main_median" -v b="$check_median" 'BEGIN { printf "%.0f", a - b }')
echo "medians of $rounds rounds: log-in window ${login_median} ms after the start (goal 500 ms);" \
  "main window ${main_median} ms after Accept, the password check ${check_median} ms of it," \
  "${after_check} ms after the check (goal 500 ms); load $(cut -d' ' -f1-3 /proc/loadavg)"
