#!/usr/bin/env bash
# Runs the purchase-request launcher against a demo database (demo login: admin / admin):
#   tests/request_launcher/run.sh BUILD_DIR DB_DIR dutru|thongthuong|nhap [KEY]
# With REQUEST_SHOTS=/some/dir the launcher logs in by itself, drives each
# dialog and leaves its screenshots and PDFs there.
set -euo pipefail
exec "$(dirname "$0")/../support/run-launcher.sh" request_launcher "$@"
