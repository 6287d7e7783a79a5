#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, builds, starts a
# throwaway MariaDB, runs ctest against it, runs it once more under the
# firm's Vietnamese locale (LANG=vi_VN.UTF-8: decimal comma, dot grouping;
# deps.sh generates it, as it is on the firm's machines) and stops the
# server again. The second run is left out when the first already ran under
# that locale.
# Every test program works in its own database on that server and in its own
# directory, so ctest runs as many at once as there are cores (TEST_JOBS
# overrides). Extra arguments go to ctest (e.g. -R pattern).
#
# The run has a folder of its own in /tmp: the server's (db/) and the test
# programs' temporary files (tmp/<program>, their TMPDIR: temporary files
# and folders, and the servers the restart tests start there). However the
# run ends, the exit trap stops every server under that folder (the run's
# own and any a test started and could not stop, killed by its time bound or
# crashed) and removes the folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/check-layers.sh"
BUILD_DIR=${BUILD_DIR:-$root/build} "$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
run=$(mktemp -d /tmp/torvo-test.XXXXXX)
dbdir=$run/db
trap '"$root/scripts/db.sh" stop-all "$run"; rm -rf "$run"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$root/scripts/db.sh" start "$dbdir"
# shellcheck disable=SC1091
. "$dbdir/env"
export QT_QPA_PLATFORM=offscreen
export TORVO_SCHEMA="$root/db/schema.sql"
export TORVO_TEST_TMPDIR="$run/tmp"
cd "$build"
jobs=${TEST_JOBS:-$(nproc)}
status=0
ctest --output-on-failure -j "$jobs" "$@" || status=$?
firm=vi_VN.UTF-8
if [ "${LC_ALL:-${LC_NUMERIC:-${LANG:-}}}" != "$firm" ]; then
    echo "== The suite again under LANG=$firm"
    env -u LC_ALL -u LC_NUMERIC -u LC_TIME -u LC_MONETARY -u LC_MESSAGES -u LANGUAGE LANG="$firm" \
        ctest --output-on-failure -j "$jobs" "$@" || status=$?
fi
exit "$status"
