#!/usr/bin/env bash
# Runs the service desk against a demo database (demo logins: admin / admin
# with every right, dichvu / dichvu without "adkd"):
#   tests/service_desk_launcher/run.sh BUILD_DIR DB_DIR
# With DESK_SHOTS=/some/dir (and DESK_USER=dichvu for the clerk) the launcher
# logs in by itself and leaves its screenshots there.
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
launcher="$build/tests/service_desk_launcher"
cp "$build/app/connect.conf" "$launcher/connect.conf"
cd "$launcher"
"$launcher/service_desk_launcher" "$@"
