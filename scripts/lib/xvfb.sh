# Sourced: start_xvfb GEOMETRY starts Xvfb on a display it picks itself and sets $xvfb (its pid)
# and DISPLAY. The server takes the first free number and holds its lock while it does, so two
# programs starting at once never share a display (a number chosen by looking first can be
# taken by another start before its server is up).
start_xvfb() {
    local numfile
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
    local disp
    disp=$(head -n 1 "$numfile")
    rm -f "$numfile"
    [ -n "$disp" ] || return 1
    export DISPLAY=":$disp"
}
