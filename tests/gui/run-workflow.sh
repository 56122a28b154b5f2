#!/usr/bin/env bash
# Drives the desktop program through a whole workflow in a throw-away X
# desktop (see workflow.py). By hand only; needs the gui-driver and its
# packages (xvfb openbox dbus at-spi2-core python3-pyatspi, poppler-utils).
#   tests/gui/run-workflow.sh [BUILD_BIN_DIR] [SCRIPT]   (SCRIPT: workflow.py, keyboard.py)
# KEELWISE_GUI_DRIVER: the driver's folder; KEELWISE_SHOTS: keep screenshots there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../../build/bin}" && pwd)
driver=${KEELWISE_GUI_DRIVER:-/work/shared/gui-driver}
[ -x "$driver/run_under_xvfb.sh" ] || { echo "no gui-driver in $driver (set KEELWISE_GUI_DRIVER)" >&2; exit 2; }
export KEELWISE_BIN=$bin KEELWISE_GUI_DRIVER=$driver
exec "$driver/run_under_xvfb.sh" --timeout 300 -- /usr/bin/python3 "$here/${2:-workflow.py}"
