#!/usr/bin/env bash
# Runs the application against a local MariaDB with the schema and demo data:
# installs what is missing, builds the program, starts the database in .run/db, writes the
# connection settings next to the program and opens the login dialog in front
# of the sales desk.
# Demo login: admin / admin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Only the program and its settings writer: the test command builds the rest.
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Debug} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target torvo torvo-settings
dbdir="$root/.run/db"
"$root/scripts/db.sh" start "$dbdir" demo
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
