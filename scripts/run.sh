#!/usr/bin/env bash
# Runs the application against a local MariaDB with the schema and demo data:
# installs what is missing, builds, starts the database in .run/db, writes the
# connection settings next to the program and opens the login dialog in front
# of the sales desk.
# Demo login: admin / admin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
dbdir="$root/.run/db"
"$root/scripts/db.sh" start "$dbdir" demo
trap '"$root/scripts/db.sh" stop "$dbdir"' EXIT
# shellcheck disable=SC1091
. "$dbdir/env"
appdir="$root/build/app"
# The program reads connect.conf (and keeps its login history app.log) in its
# working directory: write the settings next to it and start it from there.
"$appdir/torvo-settings" "$TORVO_DB_HOST" "$TORVO_DB_PORT" "$TORVO_DB_USER" "$TORVO_DB_NAME" <<<"$TORVO_DB_PASS"
cd "$appdir"
"$appdir/torvo"
