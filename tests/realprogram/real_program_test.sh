#!/usr/bin/env bash
# Starts the built quillon binary in a real X display (Xvfb with a window manager), the way a
# user starts it: a copy of the binary with quillon.ini beside it, pointing at a prepared game
# folder. Waits for the main window, checks that a second start is refused while the first
# runs, closes the main window as the window manager's close button would, and checks that
# the program ended cleanly and ran its shutdown.
#
# Usage: real_program_test.sh <quillon binary> <screenshot folder>
set -euo pipefail

binary=$1
shots=$2
mkdir -p "$shots"

for tool in xvfb-run openbox wmctrl xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-real-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/game/data/text/english/game" "$work/runtime" "$work/elsewhere"
chmod 700 "$work/runtime"
cp "$binary" "$work/program/quillon"
: > "$work/game/fallout2.exe"
printf '[Main]\r\nFallout2_Directory=%s\r\nReadOnlyAttr=1\r\n' "$work/game" > "$work/program/quillon.ini"
printf '[Descriptions]\r\n' > "$work/game/data/text/english/game/proto.ini"
cp "$work/program/quillon.ini" "$work/ini.before"

export XDG_RUNTIME_DIR=$work/runtime
export QUILLON_TEST_WORK=$work QUILLON_TEST_SHOTS=$shots


xvfb-run -a -s "-screen 0 1024x768x24" bash ${QUILLON_TRACE:+-x} "$(dirname "$0")/in_display.sh"

[ -e "$work/game/data/text/english/game/proto.ini" ] && { echo "FAIL: the shutdown did not delete proto.ini" >&2; exit 1; }
cmp -s "$work/ini.before" "$work/program/quillon.ini" || { echo "FAIL: quillon.ini changed" >&2; exit 1; }
echo "PASS"
