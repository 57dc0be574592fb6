#!/usr/bin/env bash
# Keys held down on the real program under Xvfb and openbox, with the X server's auto-repeat
# on as on every desktop: each hold acts once. Holding Enter on an answer gives one answer, its
# box, and nothing more (the box takes the repeats and stays open); holding Space gives at most
# one box too, wherever the focus is then.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
need xset xev
start_xsession 1280x1024
xset r on
xset r rate 250 30

"$program" >"$work/vexilo.log" 2>&1 &
pid=$!
pids+=($pid)
wait_for_window "$pid"
xdotool windowactivate --sync "$window"
sleep 0.5

# Each box the window manager maps is framed by it: one reparenting per box shown.
boxes_during() {
    xev -root -event substructure >"$work/xev.log" 2>&1 &
    local xev=$!
    sleep 0.3
    "$@"
    sleep 1
    kill "$xev"
    wait "$xev" 2>/dev/null || true
    grep -c "^ReparentNotify" "$work/xev.log" || true
}
hold() {
    xdotool keydown "$1"
    sleep 2
    xdotool keyup "$1"
}
shown_boxes() {
    xdotool search --onlyvisible --pid "$pid" --name '^Vexilo$' | grep -vcx "$window" || true
}

# The first quiz page, the focus on its first name.
xdotool key ctrl+Tab
sleep 0.3
xdotool key Tab
sleep 0.3

seen=$(boxes_during hold Return)
open=$(shown_boxes)
echo "Enter held on an answer: $seen box(es) shown, $open open at the end"
[ "$seen" -eq 1 ] && [ "$open" -eq 1 ] || { echo "a held Enter acted more than once"; exit 1; }
xdotool key Return
sleep 0.5
[ "$(shown_boxes)" -eq 0 ] || { echo "Enter did not close the box"; exit 1; }

# Now on the next-question button (right answer) or the new question's first name (wrong).
seen=$(boxes_during hold space)
echo "Space held: $seen box(es) shown"
[ "$seen" -le 1 ] || { echo "a held Space acted more than once"; exit 1; }
kill -0 "$pid" || { echo "vexilo ended"; cat "$work/vexilo.log"; exit 1; }
echo "heldkeys: passed"
