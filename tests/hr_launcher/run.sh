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
exec "$(dirname "$0")/../support/run-launcher.sh" hr_launcher "$@"
