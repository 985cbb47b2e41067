#!/usr/bin/env bash
# The part of real_program_test.sh that runs inside the X display.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; import -window root "$QUILLON_TEST_SHOTS/failure.png" 2>/dev/null || true; exit 1; }
wait_for_window() { # title pattern, seconds
    for _ in $(seq 1 $(($2 * 10))); do
        if wmctrl -l 2>/dev/null | grep -q -- "$1"; then return 0; fi
        sleep 0.1
    done
    return 1
}
window_count() { wmctrl -l 2>/dev/null | grep -c -- "$1" || true; }

openbox >/dev/null 2>&1 &
for _ in $(seq 1 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

# Started from another folder: the configuration is found beside the executable.
cd "$QUILLON_TEST_WORK/elsewhere"
"$QUILLON_TEST_WORK/program/quillon" &
pid=$!
wait_for_window "Quillon [0-9]" 30 || fail "the main window did not appear"
sleep 1
# The main window, not the splash: the one at least 780 pixels wide.
main=$(wmctrl -lG | awk '$5 >= 780 && /Quillon [0-9]/ {print $1}' | head -n 1)
[ -n "$main" ] || fail "no main window of 780 pixels or more"
import -window root "$QUILLON_TEST_SHOTS/main-window.png" 2>/dev/null || true
# The item texts' cache lives in the user's cache folder while the program runs, never in the game.
ls "$XDG_CACHE_HOME/quillon"/pro_item-*.ini >/dev/null 2>&1 || fail "no item texts' cache while running"

# A second instance shows its message and ends; the first goes on.
before=$(window_count "Quillon")
"$QUILLON_TEST_WORK/program/quillon" &
second=$!
for _ in $(seq 1 100); do
    [ "$(window_count "Quillon")" -gt "$before" ] && break
    sleep 0.1
done
[ "$(window_count "Quillon")" -gt "$before" ] || fail "the second instance showed no message"
import -window root "$QUILLON_TEST_SHOTS/second-instance.png" 2>/dev/null || true
box=$(wmctrl -l | grep -- "Quillon" | grep -v "Quillon [0-9]" | awk '{print $1}' | tail -n 1)
[ -n "$box" ] || fail "no message box window found"
wmctrl -i -a "$box"
sleep 0.5
xdotool key Return
for _ in $(seq 1 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
kill -0 "$second" 2>/dev/null && fail "the second instance did not end"
wait "$second" || fail "the second instance ended with an error"
kill -0 "$pid" 2>/dev/null || fail "the first instance ended too"

# The window manager's close request, as the title bar's close button sends it.
wmctrl -i -c "$main"
for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after its window was closed"
wait "$pid" || fail "the program ended with exit code $?"
echo "the program ended cleanly"
