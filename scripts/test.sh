#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, builds, starts a
# throwaway MariaDB, runs ctest against it and stops the server again.
# Every test program works in its own database on that server and in its own
# directory, so ctest runs as many at once as there are cores (TEST_JOBS
# overrides). Extra arguments go to ctest (e.g. -R pattern).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/check-layers.sh"
BUILD_DIR=${BUILD_DIR:-$root/build} "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
dbdir=$(mktemp -d /tmp/torvo-testdb.XXXXXX)
trap '"$root/scripts/db.sh" stop "$dbdir"; rm -rf "$dbdir"' EXIT
"$root/scripts/db.sh" start "$dbdir"
# shellcheck disable=SC1091
. "$dbdir/env"
export QT_QPA_PLATFORM=offscreen
export TORVO_SCHEMA="$root/db/schema.sql"
cd "$build"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" "$@"
