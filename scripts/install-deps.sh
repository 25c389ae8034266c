#!/bin/sh
# Installs the Debian 12 packages Corvane needs to build, run and test.
# Runs apt only when something is missing; uses sudo when not root.
set -eu

PACKAGES="cmake ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6 qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev
libsqlite3-dev sqlite3 libsane-dev qt6-translations-l10n
xvfb xauth poppler-utils fonts-dejavu-core libbenchmark-dev libzint-dev mdbtools-dev
libxml2-dev libxml2-utils libcurl4-openssl-dev python3-aiosmtpd openssl"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
