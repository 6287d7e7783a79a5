#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the local database need.
# Does nothing when they are all there already.
set -euo pipefail
pkgs=(cmake g++ make pkg-config lld ccache qtbase5-dev qtbase5-dev-tools
      libqt5sql5-mysql libmariadb-dev libqt5sql5-sqlite libqt5xml5 libqt5printsupport5
      libcrypto++-dev zlib1g-dev libzip-dev libxlsxwriter-dev python3-openpyxl poppler-utils fonts-dejavu-core mariadb-server mariadb-client xvfb xauth)
# Printed documents: a serif and a sans font with every Vietnamese letter.
pkgs+=(fonts-liberation2)
# The firm's machines run the Vietnamese locale: generated as there.
pkgs+=(locales)
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qix 'vi_VN.utf8'; then
  echo "generating the locale vi_VN.UTF-8"
  $SUDO localedef -i vi_VN -f UTF-8 vi_VN.UTF-8
fi
