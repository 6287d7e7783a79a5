#!/usr/bin/env bash
# Runs the service launcher against a demo database (demo login: admin / admin):
#   tests/service_launcher/run.sh BUILD_DIR DB_DIR [QUOTATION_KEY]
# With SERVICE_SHOTS=/some/dir the launcher logs in by itself, drives a new
# quotation and leaves its screenshots and PDFs there.
set -euo pipefail
exec "$(dirname "$0")/../support/run-launcher.sh" service_launcher "$@"
