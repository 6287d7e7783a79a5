#!/usr/bin/env bash
# What every tests/<launcher>/run.sh does:
#   tests/support/run-launcher.sh NAME BUILD_DIR DB_DIR [ARGS...]
# Builds the launcher NAME and torvo-settings when they are missing or out of
# date (scripts/build.sh with those targets: BUILD_DIR is made when needed),
# starts the database in DB_DIR with the demo data, writes connect.conf next
# to the launcher with torvo-settings, runs it from there with ARGS and stops
# the database when it ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
name=${1:?NAME}
mkdir -p "${2:?BUILD_DIR}"
build=$(cd "$2" && pwd)
dbdir=${3:?DB_DIR}
shift 3
BUILD_DIR="$build" "$root/scripts/build.sh" "$name" torvo-settings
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
