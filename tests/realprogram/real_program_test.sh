#!/usr/bin/env bash
# Starts the built quillon binary in a real X display (Xvfb with a window manager), the way a
# user starts it: a copy of the binary with quillon.ini beside it, pointing at a game folder.
# Waits for the main window, checks that a second start is refused while the first runs,
# closes the main window as the window manager's close button would, and checks what the
# program left on disk.
#
# Usage: real_program_test.sh <quillon> <make_sample_game> <screenshot folder> sample
#        real_program_test.sh <quillon> <make_sample_game> <screenshot folder> copy <game folder>
set -euo pipefail

binary=$1
sample_tool=$2
shots=$3
kind=$4
mkdir -p "$shots"

for tool in xvfb-run openbox wmctrl xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-real-XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/runtime" "$work/elsewhere"
chmod 700 "$work/runtime"
cp "$binary" "$work/program/quillon"
# The window's library travels with the program.
cp "$(dirname "$binary")/quillon_window.so" "$work/program/"
game=$work/game
case $kind in
    sample) "$sample_tool" "$game" 20 >/dev/null ;;
    copy)
        [ -d "${5:-}" ] || { echo "SKIP: no game folder at ${5:-}"; exit 77; }
        cp -r "$5" "$game"
        chmod -R u+w "$game" ;;
    *) echo "unknown game kind $kind" >&2; exit 2 ;;
esac
printf '[Main]\r\nFallout2_Directory=%s\r\nReadOnlyAttr=1\r\n' "$game" > "$work/program/quillon.ini"

export XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache
export QUILLON_TEST_WORK=$work QUILLON_TEST_SHOTS=$shots
# Every file of the game folder with its checksum: starting, browsing and closing without an
# edit must leave it byte for byte as it was, with nothing added.
snapshot() { (cd "$game" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
snapshot > "$work/game.before"

xvfb-run -a -s "-screen 0 1024x768x24" bash ${QUILLON_TRACE:+-x} "$(dirname "$0")/in_display.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
snapshot > "$work/game.after"
diff "$work/game.before" "$work/game.after" >&2 || fail "the game folder changed although nothing was edited"
ls "$work/cache/quillon"/pro_item-*.ini >/dev/null 2>&1 && fail "the shutdown left the item texts' cache behind"
ini=$work/program/quillon.ini
grep -q "^Fallout2_Directory=$game"$'\r'"$" "$ini" || fail "quillon.ini lost the game folder"
grep -q "^ile_ammo=25"$'\r'"$" "$ini" || fail "quillon.ini: the ammunition table was not trimmed"
grep -q "^\[Ammo25\]"$'\r'"$" "$ini" || fail "quillon.ini: no None row at 25"
grep -q "^\[Ammo26\]" "$ini" && fail "quillon.ini: rows above the standard ones were left"
echo "PASS"
