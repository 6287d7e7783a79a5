#!/usr/bin/env bash
# What every tests/<launcher>/run.sh does:
#   tests/support/run-launcher.sh NAME BUILD_DIR DB_DIR [ARGS...]
# Starts the database in DB_DIR with the demo data, writes connect.conf next
# to the launcher NAME with torvo-settings, runs it from there with ARGS and
# stops the database when it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
name=${1:?NAME}
build=$(cd "${2:?BUILD_DIR}" && pwd)
dbdir=${3:?DB_DIR}
shift 3
"$root/scripts/db.sh" start "$dbdir" demo
trap '"$root/scripts/db.sh" stop "$dbdir"' EXIT
# shellcheck disable=SC1091
. "$dbdir/env"
"$build/app/torvo-settings" "$TORVO_DB_HOST" "$TORVO_DB_PORT" "$TORVO_DB_USER" "$TORVO_DB_NAME" <<<"$TORVO_DB_PASS"
launcher="$build/tests/$name"
# Readable by its owner only, also when it was there before.
install -m 600 "$build/app/connect.conf" "$launcher/connect.conf"
cd "$launcher"
"$launcher/$name" "$@"
