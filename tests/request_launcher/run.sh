#!/usr/bin/env bash
# Runs the purchase-request launcher against a demo database (demo login: admin / admin):
#   tests/request_launcher/run.sh BUILD_DIR DB_DIR dutru|thongthuong|nhap [KEY]
# With REQUEST_SHOTS=/some/dir the launcher logs in by itself, drives each
# dialog and leaves its screenshots and PDFs there.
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
launcher="$build/tests/request_launcher"
cp "$build/app/connect.conf" "$launcher/connect.conf"
cd "$launcher"
"$launcher/request_launcher" "$@"
