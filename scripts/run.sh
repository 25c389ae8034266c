#!/bin/sh
# Installs what is missing, builds, and starts Corvane on its data folder
# ($CORVANE_HOME, or ~/.local/share/corvane).
#   scripts/run.sh --demo   starts it on a demo folder of made-up data instead
#                           (~/.local/share/corvane-demo, generated when missing).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ "${1:-}" = "--demo" ]; then
    shift
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/corvane-demo"
    if [ ! -f "$demo/bancadati.MDB" ]; then
        build/tools/corvane-gen "$demo" --demo
    fi
    CORVANE_HOME="$demo"
    export CORVANE_HOME
fi
exec build/src/app/corvane "$@"
