# Sourced: start_xvfb GEOMETRY starts Xvfb on a display it picks itself and sets $xvfb (its pid)
# and DISPLAY. The server takes the first free number and holds its lock while it does, so two
# programs starting at once never share a display (a number chosen by looking first can be
# taken by another start before its server is up). -noreset keeps the server from resetting
# each time its last client leaves, so a client connecting just then is never dropped.
start_xvfb() {
    local numfile
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
    local disp
    disp=$(head -n 1 "$numfile")
    rm -f "$numfile"
    [ -n "$disp" ] || return 1
    export DISPLAY=":$disp"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# start_wm LOG starts openbox on $DISPLAY and sets $wm (its pid) once the manager has announced
# itself: a window mapped while the manager is still starting can stay unmapped for good. Up to
# 30 s per try, since on two loaded cores the manager can take seconds; a manager that ends
# before announcing itself is started again, twice at most. On failure the manager's own output
# (kept in LOG) and the server's state are printed, and it returns 1.
start_wm() {
    local log=$1 try rc
    for try in 1 2 3; do
        openbox >"$log" 2>&1 &
        wm=$!
        for _ in $(seq 600); do
            wmctrl -m >/dev/null 2>&1 && return 0
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 "$wm" 2>/dev/null; then
            echo "the window manager did not announce itself within 30 s (try $try)" >&2
            kill "$wm" 2>/dev/null || true
            wait "$wm" 2>/dev/null || true
        else
            wait "$wm" 2>/dev/null && rc=0 || rc=$?
            echo "the window manager ended with status $rc before announcing itself (try $try)" >&2
        fi
        grep -v 'debian-menu.xml' "$log" >&2 || true
        kill -0 "$xvfb" 2>/dev/null || { echo "the X server on $DISPLAY has ended" >&2; return 1; }
    done
    return 1
}
