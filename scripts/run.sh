#!/usr/bin/env bash
# Runs the application against a local MariaDB: installs what is missing,
# builds the program, starts the database in .run/db, writes the connection
# settings next to the program and opens the login dialog in front of the
# sales desk.
#
# The database in .run/db is kept from one run to the next: the schema and
# the demo data are loaded only when it does not exist yet, and every run
# brings a kept database up to the program's schema first (db/upgrade.sql,
# every row kept). TORVO_RESET_DB=1 throws it away first and starts again
# from the demo.
# Demo logins: admin / admin, giamdoc / giamdoc, dichvu / dichvu.
#
# The program may be opened more than once (a second terminal, a double
# click): a run command that finds the database already served uses that
# server, its port and its passwords, and leaves it alone. The server a run
# command started is stopped when the last program of the run commands using
# it ends: each run command holds .run/db/users.lock shared, and hands it to
# its program, for as long as the program runs; .run/db/run.lock lets one
# run command at a time set the database up or stop it. When the server has
# ended while programs still run on it (killed, or out of memory), the next
# run command starts it again on its port with its passwords: the programs
# open read their settings once, and reconnect by themselves to the server
# they know.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Only the program and its settings writer (through ccache when present, as
# every build): the test command and scripts/build.sh build the rest.
build=${BUILD_DIR:-$root/build}
BUILD_DIR="$build" "$root/scripts/build.sh" torvo torvo-settings
dbdir="$root/.run/db"
mkdir -p "$dbdir"
# The lock files stay in the folder; neither db.sh nor its server holds them.
db() { "$root/scripts/db.sh" "$@" 6>&- 7>&-; }

# A run command setting the database up (a first start loads the demo) may
# take minutes on a busy machine.
exec 7>>"$dbdir/run.lock"
if ! flock -w 900 7; then
  echo "another run command has been setting up the database in $dbdir for 15 minutes: try again later" >&2
  exit 1
fi
exec 6>>"$dbdir/users.lock"
others=0
flock -n -x 6 || others=1
flock -s 6

# The last program to end stops the server, when a run command started it
# (its settings are still those that run command wrote). One started by hand
# with db.sh is left running.
finish() {
  exec 6>&- 7>&-
  exec 7>>"$dbdir/run.lock"
  flock -w 900 7 || return 0
  exec 6>>"$dbdir/users.lock"
  if flock -n -x 6 && [ -f "$dbdir/env" ] && [ -f "$dbdir/run-started" ] \
    && [ "$(cksum <"$dbdir/env")" = "$(cat "$dbdir/run-started")" ]; then
    db stop "$dbdir"
    rm -f "$dbdir/run-started"
  fi
}
trap finish EXIT

# Whether the server of .run/db answers the program's account with the
# settings in .run/db/env.
served() {
  [ -f "$dbdir/env" ] && [ -f "$dbdir/data/.torvo-ready" ] || return 1
  (
    # shellcheck disable=SC1091
    . "$dbdir/env"
    # The password through the environment, never on a command line that
    # every user of the machine can list.
    MYSQL_PWD="$TORVO_DB_PASS" "$(command -v mariadb || command -v mysql)" --no-defaults --connect-timeout=60 \
      -h "$TORVO_DB_HOST" -P "$TORVO_DB_PORT" -u "$TORVO_DB_USER" -e 'select 1' "$TORVO_DB_NAME"
  ) >/dev/null 2>&1
}

if [ "${TORVO_RESET_DB:-0}" = 1 ]; then
  if [ "$others" = 1 ]; then
    echo "TORVO_RESET_DB=1: the program still runs on the database in $dbdir; close it first" >&2
    exit 1
  fi
  echo "TORVO_RESET_DB=1: the run database starts again from the demo"
  # Without its mark of a finished set-up the kept directory is made anew.
  rm -f "$dbdir/run-started" "$dbdir/data/.torvo-ready"
  db start "$dbdir" demo keep
  cksum <"$dbdir/env" >"$dbdir/run-started"
elif served; then
  if [ "$others" = 1 ]; then
    echo "The program already runs on the database in $dbdir: this one uses the same server"
  else
    echo "The database in $dbdir is still served: using that server"
  fi
  # Started for an earlier build of the program, perhaps.
  db upgrade "$dbdir"
elif [ "$others" = 1 ] && [ -f "$dbdir/env" ] && [ -f "$dbdir/data/.torvo-ready" ] \
  && echo "The database server in $dbdir has ended under the program still open: starting it again on its port" \
  && db restart "$dbdir"; then
  # Its settings are those the programs open read: the last of them stops it.
  db upgrade "$dbdir"
  cksum <"$dbdir/env" >"$dbdir/run-started"
else
  rm -f "$dbdir/run-started"
  db start "$dbdir" demo keep
  cksum <"$dbdir/env" >"$dbdir/run-started"
fi
exec 7>&-
# shellcheck disable=SC1091
. "$dbdir/env"
appdir="$build/app"
# Templates as they are now, even when the program needed no relink.
cmake -E copy_directory "$root/reports" "$appdir/reports"
# The program reads connect.conf (and keeps its login history app.log) in its
# working directory: write the settings next to it and start it from there.
"$appdir/torvo-settings" "$TORVO_DB_HOST" "$TORVO_DB_PORT" "$TORVO_DB_USER" "$TORVO_DB_NAME" <<<"$TORVO_DB_PASS"
cd "$appdir"
"$appdir/torvo"
