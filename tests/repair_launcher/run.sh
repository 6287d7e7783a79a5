#!/usr/bin/env bash
# Runs the repair-order launcher against a demo database (demo login: admin / admin):
#   tests/repair_launcher/run.sh BUILD_DIR DB_DIR [ARGS...]
# e.g. tests/repair_launcher/run.sh build /tmp/sc-demo phieusc
#      tests/repair_launcher/run.sh build /tmp/sc-demo kichban /tmp/shots
# Starts the database in DB_DIR with the demo data, writes connect.conf next
# to the launcher with torvo-settings, runs it from there and stops the
# database when it ends.
set -euo pipefail
exec "$(dirname "$0")/../support/run-launcher.sh" repair_launcher "$@"
