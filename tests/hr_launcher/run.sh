#!/usr/bin/env bash
# Runs the HR launcher against a demo database (demo login: admin / admin):
#   tests/hr_launcher/run.sh BUILD_DIR DB_DIR [ACTION...]
#   tests/hr_launcher/run.sh BUILD_DIR DB_DIR cuaso WINDOW [ARGS...]
# e.g. tests/hr_launcher/run.sh build /tmp/hr-demo actionNhanVien actionNhapHang
#      (the HR main window with the employee list and the attendance window)
#      tests/hr_launcher/run.sh build /tmp/hr-demo cuaso chitietchamcong 21 PB00003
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
launcher="$build/tests/hr_launcher"
cp "$build/app/connect.conf" "$launcher/connect.conf"
cd "$launcher"
"$launcher/hr_launcher" "$@"
