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
# server, its port and its passwords, and leaves it alone. The server is
# stopped when the last program of the run commands using it ends, whichever
# run command started it or found it served: each run command holds
# .run/db/users.lock shared, and hands it to its program, for as long as the
# program runs; .run/db/run.lock lets one run command at a time set the
# database up or stop it. The program runs under a small waiter (a subshell
# of the run command), which does that stop after it: a run command killed
# while its program runs leaves the waiter running on, and the last program
# to close still stops the server. When the server has ended while programs
# still run on it (killed, or out of memory), the next run command starts it
# again on its port with its passwords: the programs open read their
# settings once, and reconnect by themselves to the server they know.
#
# A run command killed by itself while it starts the server leaves that
# start (db.sh) running on: the next run command waits for it, holding
# .run/db/start.lock (db.sh's own lock, which it hands to the start it runs),
# and then uses the server it started, or starts it when that start failed.
#
# When bringing the kept database up to the program's schema left notes
# (db/upgrade.sql's LUU_Y lines: documents whose number cannot be their
# table's key yet, and what to do about them), they are printed under a
# heading in Vietnamese, as they are, after the build output, just before
# the program opens, and, for a run command
# started without a terminal (a double click), shown in a window
# (torvo-notice) that the program opens after. They stay in
# .run/db/upgrade-notes until the next upgrade, which the next run command
# runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Only the program and its settings writer (through ccache when present, as
# every build): the test command and scripts/build.sh build the rest.
build=${BUILD_DIR:-$root/build}
BUILD_DIR="$build" "$root/scripts/build.sh" torvo torvo-settings torvo-notice
dbdir="$root/.run/db"
mkdir -p "$dbdir"
# The lock files stay in the folder. db.sh never holds the run command's own
# (users.lock, run.lock); the start lock (descriptor 8), held while the
# database is set up or stopped, is db.sh's, which it takes over from the run
# command and never hands to its server.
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

# Waits (as long as for another run command) for a start of the server that
# is under way, one a run command killed during it left running, or one run
# by hand, and holds the start lock until the run command has set the
# database up (or stopped it): no start begins meanwhile.
startlock() {
  exec 8>>"$dbdir/start.lock"
  flock -n 8 && return 0
  echo "A start of the database server in $dbdir is under way: waiting for it"
  flock -w 900 8 && return 0
  echo "a start of the database server in $dbdir has been under way for 15 minutes: try again later" >&2
  return 1
}

# The last program to end stops the server, whoever started it (run by the
# run command when it ends before its program starts, then by the program's
# waiter).
finish() {
  exec 6>&- 7>&- 8>&-
  exec 7>>"$dbdir/run.lock"
  flock -w 900 7 || return 0
  startlock || return 0
  exec 6>>"$dbdir/users.lock"
  if flock -n -x 6; then
    db stop "$dbdir"
  fi
}
startlock || exit 1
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
  ) >/dev/null 2>&1 8>&-
}

if [ "${TORVO_RESET_DB:-0}" = 1 ]; then
  if [ "$others" = 1 ]; then
    echo "TORVO_RESET_DB=1: the program still runs on the database in $dbdir; close it first" >&2
    exit 1
  fi
  echo "TORVO_RESET_DB=1: the run database starts again from the demo"
  # Without its mark of a finished set-up the kept directory is made anew.
  rm -f "$dbdir/data/.torvo-ready"
  db start "$dbdir" demo keep notes-later
elif served; then
  if [ "$others" = 1 ]; then
    echo "The program already runs on the database in $dbdir: this one uses the same server"
  else
    echo "The database in $dbdir is still served: using that server"
  fi
  # Started for an earlier build of the program, perhaps.
  db upgrade "$dbdir" notes-later
elif [ "$others" = 1 ] && [ -f "$dbdir/env" ] && [ -f "$dbdir/data/.torvo-ready" ] \
  && echo "The database server in $dbdir has ended under the program still open: starting it again on its port" \
  && db restart "$dbdir"; then
  # Its settings are those the programs open read.
  db upgrade "$dbdir" notes-later
else
  db start "$dbdir" demo keep notes-later
fi
notes=
if [ -s "$dbdir/upgrade-notes" ]; then notes=$(cat "$dbdir/upgrade-notes"); fi
exec 8>&-
# shellcheck disable=SC1091
. "$dbdir/env"
appdir="$build/app"
# Templates as they are now, even when the program needed no relink.
cmake -E copy_directory "$root/reports" "$appdir/reports"
# The program reads connect.conf (and keeps its login history app.log) in its
# working directory: write the settings next to it and start it from there.
"$appdir/torvo-settings" "$TORVO_DB_HOST" "$TORVO_DB_PORT" "$TORVO_DB_USER" "$TORVO_DB_NAME" <<<"$TORVO_DB_PASS"
cd "$appdir"
if [ -n "$notes" ]; then
  printf '\n%s\n%s\n\n' "Lưu ý sau khi nâng cấp cơ sở dữ liệu (db/upgrade.sql), lưu trong $dbdir/upgrade-notes:" "$notes"
fi
# The program runs under its waiter, which stops the server after it when it
# is the last one out (finish), whether or not the run command still runs.
# Neither holds run.lock; the run command lets go of its own copy of
# users.lock before run.lock, so the waiter's finish, which waits for
# run.lock, never finds that copy still holding the server. The signals that
# end the program (Ctrl+C, a terminal closed) leave the waiter to finish; the
# program gets them as before, and the terminal's input.
trap - EXIT
(
  trap : INT TERM HUP
  if [ -n "$notes" ] && ! [ -t 1 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    "$appdir/torvo-notice" "Torvo: lưu ý sau khi nâng cấp cơ sở dữ liệu" <<<"$notes" || true
  fi
  status=0
  "$appdir/torvo" || status=$?
  finish
  exit "$status"
) 7>&- <&0 &
waiter=$!
exec 6>&- 7>&-
wait "$waiter"
