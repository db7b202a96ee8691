# shellcheck shell=bash
# Sourced by the end-to-end scripts: the start they share, and what they need at the end.
#
# e2e_begin BUILD_DIR PROGRAM [SOURCE_DIR] sets $build (BUILD_DIR made absolute), $exe (PROGRAM,
# varnel or varnel-batch, in that build), $tdrgen and, when given, $src (SOURCE_DIR made
# absolute); it ends the script with status 2 when the programs are not built. It then moves
# into $work, a new temporary folder that is removed when the script ends (kept, and named on
# stderr, when KEEP is set in the environment).
#
# A script may define on_exit (run first at the end: to stop processes of its own) and on_fail
# (what to print after a failure, before the exit); $fail_tag goes into every failure line.

e2e_lib=$(cd "${BASH_SOURCE[0]%/*}" && pwd)

# fail MESSAGE...: the failure on stderr, then exit status 1.
fail() {
    echo "FAIL${fail_tag:+ ($fail_tag)}: $*" >&2
    if declare -F on_fail >/dev/null; then on_fail || true; fi
    exit 1
}

e2e_finish() {
    if declare -F on_exit >/dev/null; then on_exit || true; fi
    if [ -n "${wm:-}" ]; then kill "$wm" 2>/dev/null || true; fi
    if [ -n "${xvfb:-}" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    if [ -n "${KEEP:-}" ]; then
        echo "kept $work" >&2
    else
        rm -rf "$work"
    fi
}

e2e_begin() {
    build=$(cd "$1" && pwd) || { echo "no build folder $1" >&2; exit 2; }
    case $2 in
    varnel) exe="$build/src/app/varnel" ;;
    varnel-batch) exe="$build/src/batch/varnel-batch" ;;
    *) echo "e2e_begin: no program $2" >&2; exit 2 ;;
    esac
    tdrgen="$build/tools/tdrgen/tdrgen"
    [ -x "$exe" ] && [ -x "$tdrgen" ] || { echo "build $build first" >&2; exit 2; }
    if [ $# -ge 3 ]; then
        # shellcheck disable=SC2034 # for the scripts that source this
        src=$(cd "$3" && pwd) || { echo "no source folder $3" >&2; exit 2; }
    fi
    work=$(mktemp -d)
    trap e2e_finish EXIT
    cd "$work"
}

# e2e_display GEOMETRY: an X server of the script's own with a window manager, both stopped at
# the end (their pids in $xvfb and $wm). The programs go on this display, whatever platform
# the caller's tests run on.
e2e_display() {
    # shellcheck source=scripts/lib/xvfb.sh
    . "$e2e_lib/../../../scripts/lib/xvfb.sh"
    start_xvfb "$1" || fail "Xvfb did not start"
    unset QT_QPA_PLATFORM
    start_wm "$work/openbox.log" || fail "the window manager did not start"
}

# run EXPECTED_RC ARGS...: the program under test with ARGS, its stdout in out.txt and its
# stderr in err.txt; a failure unless it exits with EXPECTED_RC (within 120 s).
run() {
    local want=$1
    shift
    set +e
    timeout 120 "$exe" "$@" >out.txt 2>err.txt
    local rc=$?
    set -e
    [ "$rc" = "$want" ] || fail "${exe##*/} $* exited $rc, not $want: $(cat err.txt)"
}
