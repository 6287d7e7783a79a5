#!/usr/bin/env bash
# Runs the application against a local MariaDB: installs what is missing,
# builds the program, starts the database in .run/db, writes the connection
# settings next to the program and opens the login dialog in front of the
# sales desk.
#
# The database in .run/db is kept from one run to the next: the schema and
# the demo data are loaded only when it does not exist yet. TORVO_RESET_DB=1
# throws it away first and starts again from the demo.
# Demo logins: admin / admin, giamdoc / giamdoc, dichvu / dichvu.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Only the program and its settings writer (through ccache when present, as
# every build): the test command and scripts/build.sh build the rest.
build=${BUILD_DIR:-$root/build}
BUILD_DIR="$build" "$root/scripts/build.sh" torvo torvo-settings
dbdir="$root/.run/db"
keep=keep
if [ "${TORVO_RESET_DB:-0}" = 1 ]; then
  keep=
  echo "TORVO_RESET_DB=1: the run database starts again from the demo"
fi
"$root/scripts/db.sh" start "$dbdir" demo $keep
trap '"$root/scripts/db.sh" stop "$dbdir"' EXIT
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
