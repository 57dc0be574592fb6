# Sourced by the tests that run the real program: an X server of their own with openbox as the
# window manager, and the frame openbox draws around a window. Sourcing it gives the test a
# folder of its own, $work, and the array `pids` of the processes it starts; both are cleared
# away when the test exits, also when it is interrupted.

work=$(mktemp -d)
pids=()
trap end_xsession EXIT
trap 'exit 1' INT TERM

# start_xsession WIDTHxHEIGHT [XVFB_OPTION...]: starts Xvfb with a screen of that size (and the
# options given) and openbox on it, sets DISPLAY, screen_width, screen_height and openbox_pid.
start_xsession() {
    screen_width=${1%x*}
    screen_height=${1#*x}
    local size=$1
    shift
    # A free display number: the X server writes the one it took.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=($openbox_pid)
    # The window manager is ready once it has announced itself on the root window and lists
    # activating a window (xdotool windowactivate) among what it supports. Openbox sets the two
    # properties one after the other, so the first alone is not enough.
    wm_ready() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
            && xprop -root _NET_SUPPORTED 2>/dev/null | grep -qw _NET_ACTIVE_WINDOW
    }
    for _ in $(seq 100); do wm_ready && return 0; sleep 0.1; done
    echo "openbox did not get ready on $DISPLAY"
    cat "$work/openbox.log"
    return 1
}

# wait_for_window PID: sets `window` to the visible window titled "Vexilo" of process PID,
# waiting up to 10 s for it; fails, saying why, if none appears or the process ends first. The
# program's output is expected in $work/vexilo.log.
wait_for_window() {
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$1" --name '^Vexilo$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return 0
        kill -0 "$1" 2>/dev/null || { echo "vexilo ended early:"; cat "$work/vexilo.log"; return 1; }
        sleep 0.1
    done
    echo "no window titled Vexilo appeared on $DISPLAY; windows there:"
    xwininfo -root -tree 2>&1 | grep -E '^ +0x' | head -n 20
    cat "$work/vexilo.log" "$work/xvfb.log" "$work/openbox.log"
    return 1
}

# Ends the processes in `pids`, a stopped one (the paused window manager) woken to end, and
# removes $work.
end_xsession() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# geometry_of TEXT: prints "WIDTH HEIGHT X Y" of the window xwininfo described in TEXT, X and Y
# on the screen.
geometry_of() {
    local x='Absolute upper-left X: +(-?[0-9]+)' y='Absolute upper-left Y: +(-?[0-9]+)'
    if [[ $1 =~ $x.*$y.*Width:\ ([0-9]+).*Height:\ ([0-9]+) ]]; then
        echo "${BASH_REMATCH[3]} ${BASH_REMATCH[4]} ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    fi
}

# frame_geometry WINDOW: prints the geometry of the frame openbox put around the client window
# WINDOW, title bar and border included: the client's parent window. Prints nothing while the
# window is not framed: its parent is then the root window, which is centred on itself.
frame_geometry() {
    local frame
    frame=$( (xwininfo -id "$1" -children 2>/dev/null || true) | grep -v 'the root window' \
        | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    if [ -n "$frame" ]; then
        geometry_of "$(xwininfo -id "$frame" 2>/dev/null)"
    fi
}

# centred "WIDTH HEIGHT X Y": whether a window of that geometry is centred on the screen, up to
# the half pixel an odd difference in size leaves.
centred() {
    local w h x y
    read -r w h x y <<<"$1"
    [ -n "$y" ] || return 1
    local dx=$((2 * x + w - screen_width)) dy=$((2 * y + h - screen_height))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# describe "WIDTH HEIGHT X Y": the geometry as a reader expects it.
describe() {
    local w h x y
    read -r w h x y <<<"$1"
    echo "${w}x${h} at $x,$y"
}
