#!/usr/bin/env bash
# A throw-away PostgreSQL server for the test that a data location on PostgreSQL is refused, named, at
# connection (the program keeps no ledger there).
#   test-postgres.sh start DIR   starts a server on 127.0.0.1 (data and socket under DIR, run as the
#                                "postgres" account the server package makes: the server refuses to run as
#                                root) with a database and user trusted on loopback, waits until it
#                                answers, and prints on stdout one line:
#                                  export ZYL_TEST_POSTGRES='SERVER=...;PORT=...;DATABASE=...;UID=...'
#                                When it cannot start it warns on stderr and prints nothing, so the test
#                                skips.
#   test-postgres.sh stop DIR    stops that server and removes its data.
# Everything but the export line goes to stderr.
set -u

cmd=${1:-}
dir=${2:-}
warn() { echo "test-postgres: $*" >&2; }
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  warn "usage: $0 start|stop DIR"
  exit 2
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_server() {
  if [ -n "$bin" ] && [ -f "$dir/data/postmaster.pid" ]; then
    as_postgres "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1
  fi
  rm -rf "$dir/data" "$dir/socket"
}

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start_server() {
  [ -n "$bin" ] && [ -x "$bin/initdb" ] || { warn "PostgreSQL server programs not installed; the test skips"; return 1; }
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    warn "no postgres account to run the server as; the test skips"
    return 1
  fi
  mkdir -p "$dir" || { warn "cannot create $dir"; return 1; }
  dir=$(cd "$dir" && pwd)
  stop_server
  mkdir -p "$dir/data" "$dir/socket"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir/data" "$dir/socket"
  if ! as_postgres "$bin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 >"$dir/initdb.log" 2>&1; then
    warn "initdb failed (see $dir/initdb.log); the test skips"
    return 1
  fi
  local port=""
  for p in $(seq 25432 25532); do
    if port_free "$p"; then port=$p; break; fi
  done
  [ -n "$port" ] || { warn "no free port"; return 1; }
  if ! as_postgres "$bin/pg_ctl" -D "$dir/data" -w -t 60 -l "$dir/data/server.log" \
      -o "-p $port -k $dir/socket -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null 2>&1; then
    warn "the server did not start (see $dir/data/server.log); the test skips"
    return 1
  fi
  if ! as_postgres "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -q -c "CREATE USER zyl" >/dev/null 2>&1 ||
     ! as_postgres "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -q -c "CREATE DATABASE zyl_test OWNER zyl" >/dev/null 2>&1; then
    warn "the test database could not be made; the test skips"
    stop_server
    return 1
  fi
  echo "export ZYL_TEST_POSTGRES='SERVER=127.0.0.1;PORT=$port;DATABASE=zyl_test;UID=zyl'"
}

case "$cmd" in
  start) start_server || exit 0 ;;
  stop) stop_server ;;
  *) warn "usage: $0 start|stop DIR"; exit 2 ;;
esac
