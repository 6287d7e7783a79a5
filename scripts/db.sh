#!/usr/bin/env bash
# A throwaway MariaDB for tests and local runs: its own data directory,
# directory for temporary files, socket and loopback port, no system service.
# (A server starting removes every temporary table file it finds in its
# temporary directory: in a shared /tmp it would take those of the servers
# already running, which then fail their statements or crash.)
#
#   scripts/db.sh start DIR [demo] [keep] [notes-later]
#                                    start a server in DIR, load db/schema.sql
#                                    (and db/demo.sql with "demo"), write DIR/env
#   scripts/db.sh stop DIR           stop the server started in DIR
#   scripts/db.sh stop-all DIR       stop every server whose data directory
#                                    lies under DIR (the test run's folder:
#                                    servers the tests started and left)
#   scripts/db.sh restart DIR        stop it and start it again on the same
#                                    data, port and accounts (DIR/env stays
#                                    valid), as a server restart at a firm
#   scripts/db.sh upgrade DIR [notes-later]
#                                    bring the database of the server running
#                                    in DIR up to db/schema.sql (db/upgrade.sql)
#
# Without "keep" every start begins on a new, empty data directory (the tests'
# throwaway databases). With "keep" a data directory that an earlier start
# finished setting up is kept with everything entered since: the server
# starts on it, its database is brought up to the current schema by
# db/upgrade.sql (every row kept), and the schema and demo are loaded only
# when it is made anew.
#
# The lines an upgrade prints (its notes, LUU_Y: documents whose number
# cannot be their table's key yet, and what to do about them) are kept in
# DIR/upgrade-notes until the next upgrade or new start, and shown as the
# upgrade ends; with "notes-later" only kept, for the caller to show (the run
# command shows them after the build output, just before the program opens).
#
# A server is known by its data directory (its --datadir argument), never by
# the pid file it rewrites as it starts; a start refuses to put a second
# server on a data directory one still runs on. One start or restart at a
# time works in a folder (DIR/start.lock, taken before anything is stopped or
# removed): another that comes while one is under way refuses and leaves it
# alone (a caller may take the lock first, wait for a start under way, and
# hand the lock to its start: see startlock). No program a start runs keeps
# that lock (DIR/start.lock) open: a start killed on its way (the server
# being made, the schema being loaded) leaves programs behind that may run
# on for a while, and the next start,
# which ends them (they run on the data directory or on its server), is not
# held off by them. TORVO_DB_SERVER names a program to start in place of
# mariadbd, with the same arguments (the tests start the server through one
# that delays it).
#
# A server started with "keep" (the run command's database, the firm's data
# between runs) writes every commit to disk before it answers
# (innodb_flush_log_at_trx_commit=1, the server's default): a power cut loses
# no save the program said was stored. The throwaway servers write the log
# once a second (2), which a killed server survives as well.
#
# A folder whose path makes the socket DIR/mysqld.sock longer than the
# system allows (107 characters) is refused in one sentence before anything
# is started.
#
# DIR/env holds the connection values as shell exports (TORVO_DB_HOST,
# TORVO_DB_PORT, TORVO_DB_USER, TORVO_DB_PASS, TORVO_DB_NAME; the tooling
# account in TORVO_DB_ADMIN_USER, TORVO_DB_ADMIN_PASS). The passwords are made
# fresh at every start and live only there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmd=${1:?usage: db.sh start|stop|stop-all|restart|upgrade DIR [demo] [keep] [notes-later]}
dir=${2:?usage: db.sh start|stop|stop-all|restart|upgrade DIR [demo] [keep] [notes-later]}
demo=0
keep=0
later=0
for opt in "${@:3}"; do
  case "$opt" in
  demo) demo=1 ;;
  keep) keep=1 ;;
  notes-later) later=1 ;;
  *) echo "unknown option $opt" >&2; exit 2 ;;
  esac
done
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

bin() { command -v "$1" 2>/dev/null || command -v "$2"; }

# Field $2 ("State", "PPid") of the status of process $1; fails once the
# process is gone. Builtins only: it is read several times a second while a
# server stops or starts, where a program started for each read takes long
# on a busy machine.
statusfield() {
  local key value rest
  while read -r key value rest; do
    if [ "$key" = "$2:" ]; then
      echo "$value"
      return 0
    fi
  done 2>/dev/null <"/proc/$1/status"
  return 1
}

# Whether process $1 still runs (a zombie left for its parent to reap has
# let go of its files and port: it counts as gone).
running() {
  local state
  state=$(statusfield "$1" State) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

# Every process with a --datadir=PATH argument, one "pid PATH" line each:
# the servers, or programs about to become one. Read from /proc, never from
# the pid file, which a server truncates and writes again late in its start
# (on a busy machine it stays empty for a while). Builtins only, so that no
# process of this script is among them.
datadirs() {
  local f arg
  for f in /proc/[0-9]*/cmdline; do
    { while IFS= read -r -d '' arg; do
        case "$arg" in
        --datadir=*)
          f=${f#/proc/}
          echo "${f%/cmdline} ${arg#--datadir=}"
          break
          ;;
        esac
      done; } 2>/dev/null <"$f" || true
  done
}

# The processes running on this data directory.
servers() {
  local pid path
  datadirs | while read -r pid path; do
    if [ "$path" = "$dir/data" ]; then echo "$pid"; fi
  done
}

# When process $1 started (in clock ticks since boot), running or a zombie
# not yet reaped; empty once it is gone. With the pid, it tells the process
# from one that takes the pid over later.
started() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo "${20}"
}

# The parent of process $1 when it holds DIR/server.lock open: the small
# parent run_server starts each server under.
lockparent() {
  local ppid fd
  ppid=$(statusfield "$1" PPid) || return 0
  [ -n "$ppid" ] && [ "$ppid" -gt 1 ] || return 0
  for fd in "/proc/$ppid/fd/"*; do
    if [ "$fd" -ef "$dir/server.lock" ]; then
      echo "$ppid"
      return 0
    fi
  done
}

# Stops every process on the data directory and returns only once each is
# gone and reaped, and once the parent each ran under has ended too: that
# parent holds DIR/server.lock until it ends, and on a busy machine it may
# run only a while after its server is gone. A server started next on the
# same data, port and lock never finds them still held. A server (or a
# parent) still there after TORVO_DB_STOP_GRACE seconds (60; a busy machine
# can take long) is killed, and waited for all the same. A program that
# starts another on the data directory between the listing and its end (a
# killed start's mariadb-install-db, forking its bootstrap server) leaves
# that one behind: the directory is listed again until nothing runs on it
# (ten rounds at most).
stop() {
  local round=0 listed
  rm -f "$dir/mysqld.pid"
  while [ "$round" -lt 10 ]; do
    listed=$(servers)
    [ -n "$listed" ] || break
    # shellcheck disable=SC2086
    stop_listed $listed
    round=$((round + 1))
  done
}

# Stops the processes given (those on the data directory) as above.
stop_listed() {
  local pids=() starts=() parents=() pstarts=() pid parent i grace left live zombie
  for pid in "$@"; do
    pids+=("$pid")
    starts+=("$(started "$pid")")
    parent=$(lockparent "$pid")
    if [ -n "$parent" ]; then
      parents+=("$parent")
      pstarts+=("$(started "$parent")")
    fi
  done
  rm -f "$dir/mysqld.pid"
  [ ${#pids[@]} -gt 0 ] || return 0
  kill "${pids[@]}" 2>/dev/null || true
  grace=${TORVO_DB_STOP_GRACE:-60}
  SECONDS=0
  zombie=0
  while :; do
    left=()
    live=()
    for i in "${!pids[@]}"; do
      pid=${pids[$i]}
      if [ -z "${starts[$i]}" ] || [ "$(started "$pid")" != "${starts[$i]}" ]; then continue; fi
      left+=("$pid")
      running "$pid" && live+=("$pid")
    done
    # A parent ended (a zombie too) has let go of the lock.
    for i in "${!parents[@]}"; do
      pid=${parents[$i]}
      if [ -n "${pstarts[$i]}" ] && [ "$(started "$pid")" = "${pstarts[$i]}" ] && running "$pid"; then
        left+=("$pid")
        live+=("$pid")
      fi
    done
    [ ${#left[@]} -gt 0 ] || return 0
    if [ ${#live[@]} -gt 0 ] && [ "$SECONDS" -ge "$grace" ]; then
      kill -9 "${live[@]}" 2>/dev/null || true
    fi
    # Only zombies left: the small parent each server runs under (see
    # run_server) reaps it at once. One started otherwise, whose parent
    # does not reap, has let go of its files and port: after half a minute
    # it is left to its parent.
    if [ ${#live[@]} -eq 0 ]; then
      zombie=$((zombie + 1))
      if [ "$zombie" -ge 300 ]; then
        echo "process ${left[*]} on $dir/data ended, but its parent has not reaped it" >&2
        return 0
      fi
    fi
    sleep 0.1
  done
}

# Starts the server on the data directory and $port and waits until it
# answers on its socket and its port (TORVO_DB_START_WAIT seconds at most, 300: a busy
# machine, or the recovery after a server that was killed, can take long).
# The port may still be held for a moment by the server stopped just
# before: the new one keeps trying to open it for a minute.
#
# The server runs under a small parent of its own, a copy of this script
# that waits for it: whoever called db.sh and whatever reaps that caller's
# orphans, the server is reaped as soon as it ends, and this script waits
# on that parent (its own child, $waiter), never on a pid file. The parent
# and the server hold DIR/server.lock for the server's life: a second server
# is never started on a live data directory. When no server runs on the data
# directory but the lock is still held (the parent of a server that has just
# ended, scheduled late on a busy machine), the start waits for it, as long
# as a stop waits for a server (TORVO_DB_STOP_GRACE); a server that comes up
# meanwhile, or a lock held past that, is refused.
#
# When the server fails, only the lines this start added to DIR/error.log
# are shown: the file keeps those of every earlier start.
run_server() {
  local server client wait waiter grace logged
  server=${TORVO_DB_SERVER:-$(bin mariadbd mysqld)}
  [ -x "$server" ] || server=/usr/sbin/mariadbd
  exec 9>>"$dir/server.lock"
  grace=${TORVO_DB_STOP_GRACE:-60}
  SECONDS=0
  until flock -n 9; do
    [ -z "$(servers)" ] || break
    if [ "$SECONDS" -ge "$grace" ]; then
      echo "$dir/server.lock is still held ${grace} s after its server ended: not starting a second one" >&2
      exit 1
    fi
    sleep 0.1
  done
  if [ -n "$(servers)" ]; then
    echo "a server still runs on $dir/data: not starting a second one" >&2
    exit 1
  fi
  mkdir -p "$dir/tmp"
  logged=$(stat -c %s "$dir/error.log" 2>/dev/null || echo 0)
  (
    "$server" --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --socket="$dir/mysqld.sock" \
      --port="$port" --port-open-timeout=60 --bind-address=127.0.0.1 --pid-file="$dir/mysqld.pid" \
      --user="$(id -un)" --lower-case-table-names=0 \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
      --default-storage-engine=InnoDB --innodb-buffer-pool-size=64M \
      --innodb-flush-log-at-trx-commit="$flush" --skip-log-bin \
      --log-error="$dir/error.log" &
    wait $!
  ) </dev/null >/dev/null 2>&1 8>&- &
  waiter=$!
  exec 9>&-
  client=$(bin mariadb mysql)
  wait=${TORVO_DB_START_WAIT:-300}
  SECONDS=0
  while [ "$SECONDS" -lt "$wait" ]; do
    if "$client" --no-defaults -S "$dir/mysqld.sock" -uroot -e 'select 1' >/dev/null 2>&1 8>&- \
      && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      return 0
    fi
    if ! running "$waiter"; then
      # A log emptied or replaced since is shown whole.
      [ "$(stat -c %s "$dir/error.log" 2>/dev/null || echo 0)" -ge "$logged" ] || logged=0
      tail -c +$((logged + 1)) "$dir/error.log" >&2 2>/dev/null || true
      exit 1
    fi
    sleep 0.1
  done
  echo "MariaDB in $dir did not answer within $wait s" >&2
  exit 1
}

# One start or restart at a time in DIR: taken before anything is stopped or
# removed, held until this script ends and never handed to the server or to
# any program that could outlive this script (each is run with descriptor 8
# closed). One that finds another under way refuses (waiting for it and
# starting again would replace the server it has just set up, port and
# passwords included). A caller that took the lock itself (the run command,
# which waits for a start under way and then decides) hands it on
# descriptor 8: the start goes on under it, and holds it still when that
# caller is killed meanwhile.
startlock() {
  [ "/proc/$$/fd/8" -ef "$dir/start.lock" ] || exec 8>>"$dir/start.lock"
  if ! flock -n 8; then
    echo "another start of the server in $dir is under way: not starting a second one" >&2
    exit 1
  fi
}

# The server's socket, DIR/mysqld.sock, whose path the system takes up to
# 107 bytes long: with a longer one the server would abort in its start.
# Said before anything is stopped, made or started.
socketfits() {
  local length
  length=$(printf %s "$dir/mysqld.sock" | wc -c)
  if [ "$length" -gt 107 ]; then
    echo "Nothing was started: the path of the database server's socket, $dir/mysqld.sock, is $length characters long and the system allows at most 107, so use a folder (or a checkout) with a shorter path." >&2
    exit 1
  fi
}

client=$(bin mariadb mysql)
name=torvo
# Root over the socket. The scripts are UTF-8: the client says so to the
# server whatever the locale it runs under (it would take them in the
# locale's character set, latin1 where the machine lacks the locale, and
# store every Vietnamese letter garbled).
sqlclient() { "$client" --no-defaults --default-character-set=utf8mb4 -S "$dir/mysqld.sock" -uroot "$@" 8>&-; }

# Brings the database up to db/schema.sql: what an earlier schema lacks is
# added, every row kept (db/upgrade.sql, which may run any number of times).
# Its notes (the only lines it prints) go to DIR/upgrade-notes, and are shown
# unless the caller shows them later.
upgrade() {
  local notes
  notes=$(sqlclient --skip-column-names --raw "$name" < "$root/db/upgrade.sql") \
    || { echo "bringing the database in $dir up to db/schema.sql (db/upgrade.sql) failed" >&2; exit 1; }
  if [ -z "$notes" ]; then
    rm -f "$dir/upgrade-notes"
    return 0
  fi
  printf '%s\n' "$notes" >"$dir/upgrade-notes"
  if [ "$later" = 0 ]; then
    echo "The upgrade of the database in $dir left notes (LUU_Y), kept in $dir/upgrade-notes:"
    printf '%s\n' "$notes"
  fi
}

case "$cmd" in
stop) stop; exit 0 ;;
upgrade)
  [ -f "$dir/data/.torvo-ready" ] || { echo "no server set up in $dir" >&2; exit 1; }
  upgrade
  exit 0
  ;;
stop-all)
  under=$dir
  datadirs | while read -r pid path; do
    case "$path" in "$under"/*/data) echo "${path%/data}" ;; esac
  done | sort -u | while IFS= read -r dir; do
    stop
  done
  exit 0
  ;;
restart)
  [ -f "$dir/env" ] && [ -f "$dir/data/.torvo-ready" ] || { echo "no server set up in $dir" >&2; exit 1; }
  socketfits
  startlock
  port=$(sed -n 's/^export TORVO_DB_PORT=//p' "$dir/env")
  # As the start that set it up wrote it; the server's default otherwise.
  flush=$(cat "$dir/commit-flush" 2>/dev/null || echo 1)
  stop
  run_server
  echo "MariaDB restarted on 127.0.0.1:$port (pid $(servers)), data in $dir/data"
  exit 0
  ;;
start) ;;
*) echo "unknown command $cmd" >&2; exit 2 ;;
esac

socketfits
startlock
stop
# A new database has had no upgrade; a kept one has its notes written anew.
rm -f "$dir/upgrade-notes"
flush=2
[ "$keep" = 0 ] || flush=1
echo "$flush" >"$dir/commit-flush"
# Written last of all below: a directory without it (setup interrupted) is
# made anew.
ready="$dir/data/.torvo-ready"
fresh=1
if [ "$keep" = 1 ] && [ -f "$ready" ]; then
  fresh=0
fi
if [ "$fresh" = 1 ]; then
  rm -rf "$dir/data"
  mkdir -p "$dir/data"
fi
# A free port the kernel never hands to an outgoing connection (outside its
# ephemeral range): while a restart has the server down, a client's
# connection elsewhere could otherwise take the port as its own end and hold
# it for as long as it lives, and the server would not come back. Found by
# binding it, in Perl (always installed with the system; Python took seconds
# to start on a busy machine, at every start).
port=$(perl -MSocket -MList::Util=shuffle -e '
  my ($low, $high) = (32768, 60999);
  if (open(my $range, "<", "/proc/sys/net/ipv4/ip_local_port_range")) {
    my @bounds = split " ", scalar <$range>;
    ($low, $high) = @bounds if @bounds == 2 && "@bounds" =~ /^\d+ \d+$/;
  }
  for my $p (shuffle(10000 .. $low - 1, $high + 1 .. 65535), 0) {
    socket(my $s, PF_INET, SOCK_STREAM, 0) or die "socket: $!";
    next unless bind($s, sockaddr_in($p, INADDR_LOOPBACK));
    print((sockaddr_in(getsockname($s)))[0], "\n");
    last;
  }' 2>/dev/null 8>&- || echo $((10000 + RANDOM % 20000)))
if [ "$fresh" = 1 ]; then
  mkdir -p "$dir/tmp"
  "$(bin mariadb-install-db mysql_install_db)" --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --user="$(id -un)" \
    --auth-root-authentication-method=socket --skip-test-db >"$dir/install.log" 2>&1 8>&- \
    || { grep -i -E 'error|fail' "$dir/install.log" >&2; echo "making the data directory in $dir failed" >&2; exit 1; }
fi
run_server

pass=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
adminpass=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
# The program's account "torvo" holds data rights only (SELECT, INSERT,
# UPDATE, DELETE), on its own database and on the test programs' databases
# torvo_t_NAME: no FILE, SUPER, CREATE USER or GRANT, no schema changes, as on
# a firm's shared server. The schema is loaded by root over the socket below.
# The tooling account "torvo_admin" (tests create their databases with it and
# change their schema, benchmarks make their tables) is never the program's.
# Written so that a kept directory runs it again: the accounts exist then,
# take the new passwords and are given exactly these rights anew.
sqlclient <<SQL
CREATE DATABASE IF NOT EXISTS $name CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
CREATE USER IF NOT EXISTS 'torvo'@'127.0.0.1', 'torvo'@'localhost', 'torvo_admin'@'127.0.0.1', 'torvo_admin'@'localhost';
ALTER USER 'torvo'@'127.0.0.1' IDENTIFIED BY '$pass';
ALTER USER 'torvo'@'localhost' IDENTIFIED BY '$pass';
ALTER USER 'torvo_admin'@'127.0.0.1' IDENTIFIED BY '$adminpass';
ALTER USER 'torvo_admin'@'localhost' IDENTIFIED BY '$adminpass';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM 'torvo'@'127.0.0.1', 'torvo'@'localhost', 'torvo_admin'@'127.0.0.1', 'torvo_admin'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON \`$name\`.* TO 'torvo'@'127.0.0.1', 'torvo'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON \`torvo\\_t\\_%\`.* TO 'torvo'@'127.0.0.1', 'torvo'@'localhost';
GRANT ALL ON \`$name\`.* TO 'torvo_admin'@'127.0.0.1', 'torvo_admin'@'localhost';
GRANT ALL ON \`torvo\\_t\\_%\`.* TO 'torvo_admin'@'127.0.0.1', 'torvo_admin'@'localhost';
SQL
if [ "$fresh" = 1 ]; then
  sqlclient "$name" < "$root/db/schema.sql"
  if [ "$demo" = 1 ] && [ -f "$root/db/demo.sql" ]; then
    sqlclient "$name" < "$root/db/demo.sql"
  fi
  touch "$ready"
else
  upgrade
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
if [ "$fresh" = 1 ]; then
  echo "MariaDB ready on 127.0.0.1:$port (pid $(servers)), new data in $dir/data, settings in $dir/env"
else
  echo "MariaDB ready on 127.0.0.1:$port (pid $(servers)), kept data in $dir/data, settings in $dir/env"
fi
