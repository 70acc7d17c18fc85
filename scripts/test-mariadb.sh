#!/usr/bin/env bash
# A throw-away MariaDB server for the server-database tests.
#   test-mariadb.sh start DIR [NAME]
#                               starts mariadbd on 127.0.0.1 (data, socket and logs under DIR) with a
#                               fresh database and user, waits until it answers, and prints on stdout
#                               one line:  export NAME='DRIVER=...;SERVER=...;...' NAME_PID=<process>
#                               NAME is ZYL_TEST_MARIADB, the server all server tests share, unless given:
#                               scripts/test.sh starts a second one, ZYL_TEST_MARIADB_OUTAGE, that only
#                               the outage tests stop (SIGSTOP), so no other test waits on it meanwhile.
#                               When the server cannot start it warns on stderr and prints nothing, so
#                               the server tests skip.
#   test-mariadb.sh stop DIR    stops that server and removes its data.
# Everything but the export line goes to stderr.
# The data lives in memory (/dev/shm) where the machine has room there: every test case creates and
# drops a database of a hundred tables, and on a disk shared with a build that waited on the disk
# three times as long as it worked, although nothing is synced. Tables share one tablespace file
# rather than a file each for the same reason.
set -u

cmd=${1:-}
dir=${2:-}
name=${3:-ZYL_TEST_MARIADB}
database=zyl_test
user=zyl
password=zyl_test_pw

warn() { echo "test-mariadb: $*" >&2; }

if [ -z "$cmd" ] || [ -z "$dir" ]; then
  warn "usage: $0 start|stop DIR [NAME]"
  exit 2
fi
case "$name" in *[!A-Z0-9_]*) warn "NAME takes capitals, digits and _ only"; exit 2 ;; esac

find_program() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
    if [ -x "/usr/sbin/$name" ]; then echo "/usr/sbin/$name"; return 0; fi
  done
  return 1
}

server_pid() {
  [ -f "$dir/mariadbd.pid" ] || return 1
  local pid
  pid=$(cat "$dir/mariadbd.pid" 2>/dev/null) || return 1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && echo "$pid"
}

stop_server() {
  local pid
  if pid=$(server_pid); then
    kill "$pid" 2>/dev/null
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null
  fi
  rm -f "$dir/mariadbd.pid"
  if [ -f "$dir/socket-dir" ]; then
    rm -rf "$(cat "$dir/socket-dir")"
    rm -f "$dir/socket-dir"
  fi
  if [ -f "$dir/data-dir" ]; then
    rm -rf "$(cat "$dir/data-dir")"
    rm -f "$dir/data-dir"
  fi
  rm -rf "$dir/data"
}

# The data folder: in memory when /dev/shm is a writable folder with 1 GB free, else under DIR.
data_folder() {
  local free_kb
  free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR==2 {print $4}')
  if [ -n "$free_kb" ] && [ "$free_kb" -ge 1048576 ] && [ -w /dev/shm ]; then
    local ddir
    if ddir=$(mktemp -d /dev/shm/zyl-mariadb-data.XXXXXX 2>/dev/null); then
      echo "$ddir" >"$dir/data-dir"
      echo "$ddir"
      return 0
    fi
  fi
  echo "$dir/data"
}

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

odbc_driver() {
  local path
  path=$(dpkg -L odbc-mariadb 2>/dev/null | grep '/libmaodbc\.so$' | head -n1)
  if [ -z "$path" ]; then
    path=$(find /usr/lib /usr/local/lib -name libmaodbc.so 2>/dev/null | head -n1)
  fi
  [ -n "$path" ] && [ -f "$path" ] && echo "$path"
}

start_server() {
  mkdir -p "$dir" || { warn "cannot create $dir"; return 1; }
  dir=$(cd "$dir" && pwd)
  stop_server

  local mariadbd install client admin driver
  mariadbd=$(find_program mariadbd mysqld) || { warn "mariadbd not installed; server tests will skip"; return 1; }
  install=$(find_program mariadb-install-db mysql_install_db) || { warn "mariadb-install-db missing"; return 1; }
  client=$(find_program mariadb mysql) || { warn "mariadb client missing"; return 1; }
  admin=$(find_program mariadb-admin mysqladmin) || { warn "mariadb-admin missing"; return 1; }
  driver=$(odbc_driver) || { warn "MariaDB ODBC driver (odbc-mariadb) not found; server tests will skip"; return 1; }

  local as_user=()
  [ "$(id -u)" -eq 0 ] && as_user=(--user=root)

  # A Unix socket path must stay short; a deep build folder gets one under /tmp instead.
  local socket="$dir/mariadbd.sock"
  if [ ${#socket} -gt 100 ]; then
    local sdir
    sdir=$(mktemp -d /tmp/zyl-mariadb.XXXXXX) || return 1
    echo "$sdir" >"$dir/socket-dir"
    socket="$sdir/mariadbd.sock"
  fi

  local datadir
  datadir=$(data_folder)

  if ! "$install" --no-defaults "${as_user[@]}" --datadir="$datadir" --auth-root-authentication-method=normal \
      --skip-test-db >"$dir/install.log" 2>&1; then
    warn "mariadb-install-db failed (see $dir/install.log); server tests will skip"
    return 1
  fi

  # The port lies outside the kernel's ephemeral range: a client retrying while the server is down
  # could otherwise be given that very port for its own end and keep the server from getting it back.
  local low=32768 high=60999 port="" range
  range=$(cat /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null) && read -r low high <<<"$range"
  for p in $(seq 23306 23406) $(seq 13306 13406); do
    if [ "$p" -ge "$low" ] && [ "$p" -le "$high" ]; then continue; fi
    if port_free "$p"; then port=$p; break; fi
  done
  [ -n "$port" ] || { warn "no free port outside the ephemeral range $low-$high"; return 1; }

  setsid "$mariadbd" --no-defaults "${as_user[@]}" --datadir="$datadir" --socket="$socket" --port="$port" \
    --bind-address=127.0.0.1 --pid-file="$dir/mariadbd.pid" --log-error="$dir/error.log" --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci --innodb-buffer-pool-size=64M \
    --innodb-log-file-size=16M --skip-log-bin --max-connections=200 \
    --innodb-flush-log-at-trx-commit=2 --innodb-doublewrite=0 --innodb-flush-method=nosync --innodb-file-per-table=0 \
    </dev/null >/dev/null 2>&1 &

  local ready=""
  for _ in $(seq 1 150); do
    if "$admin" --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.2
  done
  if [ -z "$ready" ]; then
    warn "mariadbd did not answer (see $dir/error.log); server tests will skip"
    stop_server
    return 1
  fi

  if ! "$client" --no-defaults --socket="$socket" -uroot >>"$dir/install.log" 2>&1 <<SQL
CREATE DATABASE IF NOT EXISTS $database CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER IF NOT EXISTS '$user'@'%' IDENTIFIED BY '$password';
CREATE USER IF NOT EXISTS '$user'@'localhost' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'%';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'localhost';
FLUSH PRIVILEGES;
SQL
  then
    warn "cannot create the test database and user (see $dir/install.log); server tests will skip"
    stop_server
    return 1
  fi

  warn "MariaDB test server on 127.0.0.1:$port (data in $datadir)"
  # The server's process too: the outage tests stop it for a moment (SIGSTOP) to stand for a server
  # that hangs.
  local pid
  pid=$(server_pid) || pid=""
  echo "export $name='DRIVER=$driver;SERVER=127.0.0.1;PORT=$port;DATABASE=$database;UID=$user;PWD=$password' ${name}_PID=$pid"
}

case "$cmd" in
  start) start_server || exit 0 ;;
  stop) stop_server ;;
  *) warn "usage: $0 start|stop DIR [NAME]"; exit 2 ;;
esac
