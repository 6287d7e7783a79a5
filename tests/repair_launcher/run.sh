#!/usr/bin/env bash
# Runs the repair-order launcher against a demo database (demo login: admin / admin):
#   tests/repair_launcher/run.sh BUILD_DIR DB_DIR [ARGS...]
# e.g. tests/repair_launcher/run.sh build /tmp/sc-demo phieusc
#      tests/repair_launcher/run.sh build /tmp/sc-demo kichban /tmp/shots
# Starts the database in DB_DIR with the demo data, writes connect.conf next
# to the launcher with torvo-settings, runs it from there and stops the
# database when it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?BUILD_DIR}" && pwd)
dbdir=${2:?DB_DIR}
shift 2
"$root/scripts/db.sh" start "$dbdir" demo
trap '"$root/scripts/db.sh" stop "$dbdir"' EXIT
# shellcheck disable=SC1091
. "$dbdir/env"
"$build/app/torvo-settings" "$TORVO_DB_HOST" "$TORVO_DB_PORT" "$TORVO_DB_USER" "$TORVO_DB_NAME" <<<"$TORVO_DB_PASS"
launcher="$build/tests/repair_launcher"
cp "$build/app/connect.conf" "$launcher/connect.conf"
cd "$launcher"
"$launcher/repair_launcher" "$@"
