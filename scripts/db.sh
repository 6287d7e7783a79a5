#!/usr/bin/env bash
# A throwaway MariaDB for tests and local runs: its own data directory, socket
# and loopback port, no system service.
#
#   scripts/db.sh start DIR [demo]   start a server in DIR, load db/schema.sql
#                                    (and db/demo.sql with "demo"), write DIR/env
#   scripts/db.sh stop DIR           stop the server started in DIR
#
# DIR/env holds the connection values as shell exports (TORVO_DB_HOST,
# TORVO_DB_PORT, TORVO_DB_USER, TORVO_DB_PASS, TORVO_DB_NAME; the tooling
# account in TORVO_DB_ADMIN_USER, TORVO_DB_ADMIN_PASS). The passwords are made
# fresh at every start and live only there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmd=${1:?usage: db.sh start|stop DIR [demo]}
dir=${2:?usage: db.sh start|stop DIR [demo]}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

bin() { command -v "$1" 2>/dev/null || command -v "$2"; }

stop() {
  if [ -f "$dir/mysqld.pid" ]; then
    pid=$(cat "$dir/mysqld.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/mysqld.pid"
  fi
}

case "$cmd" in
stop) stop; exit 0 ;;
start) ;;
*) echo "unknown command $cmd" >&2; exit 2 ;;
esac

stop
rm -rf "$dir/data"
mkdir -p "$dir/data"
port=$(python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()
PY
)
"$(bin mariadb-install-db mysql_install_db)" --no-defaults --datadir="$dir/data" --user="$(id -un)" \
  --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1

server=$(bin mariadbd mysqld)
[ -x "$server" ] || server=/usr/sbin/mariadbd
"$server" --no-defaults --datadir="$dir/data" --socket="$dir/mysqld.sock" \
  --port="$port" --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" \
  --user="$(id -un)" --lower-case-table-names=0 \
  --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
  --default-storage-engine=InnoDB --innodb-buffer-pool-size=64M \
  --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
  --log-error="$dir/error.log" >/dev/null 2>&1 &
echo $! > "$dir/mysqld.pid"

client=$(bin mariadb mysql)
for _ in $(seq 1 300); do
  "$client" --no-defaults -S "$dir/mysqld.sock" -uroot -e 'select 1' >/dev/null 2>&1 && break
  kill -0 "$(cat "$dir/mysqld.pid")" 2>/dev/null || { cat "$dir/error.log" >&2; exit 1; }
  sleep 0.1
done

pass=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
adminpass=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
name=torvo
# The program's account "torvo" holds data rights only (SELECT, INSERT,
# UPDATE, DELETE), on its own database and on the test programs' databases
# torvo_t_NAME: no FILE, SUPER, CREATE USER or GRANT, no schema changes, as on
# a firm's shared server. The schema is loaded by root over the socket below.
# The tooling account "torvo_admin" (tests create their databases with it and
# change their schema, benchmarks make their tables) is never the program's.
"$client" --no-defaults -S "$dir/mysqld.sock" -uroot <<SQL
CREATE DATABASE $name CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER 'torvo'@'127.0.0.1' IDENTIFIED BY '$pass';
CREATE USER 'torvo'@'localhost' IDENTIFIED BY '$pass';
GRANT SELECT, INSERT, UPDATE, DELETE ON \`$name\`.* TO 'torvo'@'127.0.0.1', 'torvo'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON \`torvo\\_t\\_%\`.* TO 'torvo'@'127.0.0.1', 'torvo'@'localhost';
CREATE USER 'torvo_admin'@'127.0.0.1' IDENTIFIED BY '$adminpass';
CREATE USER 'torvo_admin'@'localhost' IDENTIFIED BY '$adminpass';
GRANT ALL ON \`$name\`.* TO 'torvo_admin'@'127.0.0.1', 'torvo_admin'@'localhost';
GRANT ALL ON \`torvo\\_t\\_%\`.* TO 'torvo_admin'@'127.0.0.1', 'torvo_admin'@'localhost';
SQL
"$client" --no-defaults -S "$dir/mysqld.sock" -uroot "$name" < "$root/db/schema.sql"
if [ "${3:-}" = demo ] && [ -f "$root/db/demo.sql" ]; then
  "$client" --no-defaults -S "$dir/mysqld.sock" -uroot "$name" < "$root/db/demo.sql"
fi

umask 077
cat > "$dir/env" <<ENV
export TORVO_DB_HOST=127.0.0.1
export TORVO_DB_PORT=$port
export TORVO_DB_USER=torvo
export TORVO_DB_PASS=$pass
export TORVO_DB_NAME=$name
export TORVO_DB_ADMIN_USER=torvo_admin
export TORVO_DB_ADMIN_PASS=$adminpass
export TORVO_DB_SOCKET=$dir/mysqld.sock
ENV
echo "MariaDB ready on 127.0.0.1:$port (pid $(cat "$dir/mysqld.pid")), settings in $dir/env"
