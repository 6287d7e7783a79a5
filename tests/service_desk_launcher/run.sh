#!/usr/bin/env bash
# Runs the service desk against a demo database (demo logins: admin / admin
# with every right, dichvu / dichvu without "adkd"):
#   tests/service_desk_launcher/run.sh BUILD_DIR DB_DIR
# With DESK_SHOTS=/some/dir (and DESK_USER=dichvu for the clerk) the launcher
# logs in by itself and leaves its screenshots there.
set -euo pipefail
exec "$(dirname "$0")/../support/run-launcher.sh" service_desk_launcher "$@"
