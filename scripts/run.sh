#!/bin/sh
# Installs what is missing, builds, and starts Corvane on its data folder
# ($CORVANE_HOME, or ~/.local/share/corvane).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/src/app/corvane "$@"
