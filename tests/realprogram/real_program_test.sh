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

export XDG_RUNTIME_DIR=$work/runtime
export QUILLON_TEST_WORK=$work QUILLON_TEST_SHOTS=$shots

xvfb-run -a -s "-screen 0 1024x768x24" bash ${QUILLON_TRACE:+-x} "$(dirname "$0")/in_display.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
texts=$game/data/text/english/game
for file in art/critters/critters.lst text/english/game/perk.msg text/english/game/pro_item.msg \
            text/english/game/pro_misc.msg text/english/game/proto.msg scripts/scripts.lst \
            art/inven/inven.lst art/items/items.lst proto/items/items.lst; do
    [ -s "$game/data/$file" ] || fail "start-up did not extract $file"
done
# Byte for byte as the archives hold them, checked with a reader of our own in Python.
entry() { python3 "$(dirname "$0")/dat_entry.py" "$@"; }
for file in art/critters/critters.lst text/english/game/perk.msg text/english/game/pro_item.msg \
            text/english/game/pro_misc.msg text/english/game/proto.msg scripts/scripts.lst \
            art/inven/inven.lst art/items/items.lst proto/items/items.lst; do
    inner=${file//\//\\}
    if [ "$file" = art/critters/critters.lst ]; then
        entry "$game/critter.dat" "$inner" > "$work/expected" || fail "critter.dat lacks $file"
    elif [ ! -e "$game/patch000.dat" ] || ! entry "$game/patch000.dat" "$inner" > "$work/expected"; then
        entry "$game/master.dat" "$inner" > "$work/expected" || fail "master.dat lacks $file"
    fi
    cmp -s "$work/expected" "$game/data/$file" || fail "$file is not as the archive holds it"
done
for cache in pro_item.ini proto.ini perk.ini pro_misc.ini; do
    [ -e "$texts/$cache" ] && fail "the shutdown left $cache behind"
done
cmp -s "$work/pro_item.msg.running" "$texts/pro_item.msg" || fail "pro_item.msg changed although nothing was edited"
ini=$work/program/quillon.ini
grep -q "^Fallout2_Directory=$game"$'\r'"$" "$ini" || fail "quillon.ini lost the game folder"
grep -q "^ile_ammo=25"$'\r'"$" "$ini" || fail "quillon.ini: the ammunition table was not trimmed"
grep -q "^\[Ammo25\]"$'\r'"$" "$ini" || fail "quillon.ini: no None row at 25"
grep -q "^\[Ammo26\]" "$ini" && fail "quillon.ini: rows above the standard ones were left"
echo "PASS"
