#!/usr/bin/env bash
# Hostile starts: settings naming files that are no reflectograms, damaged records and nonsense
# values. The viewer shows its window, draws the usable traces, tells which files it refused,
# closes with exit code 0 and writes settings that no longer name the refused files.
# Usage: hostile.sh BUILD_DIR SOURCE_DIR [KEEP_DIR]  (KEEP_DIR keeps the pictures and logs)
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
keep=${3:+$(realpath -m "$3")}
home=""
app=""
on_exit() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    if [ -n "$keep" ]; then mkdir -p "$keep" && cp -r "$work"/. "$keep"/; fi
}
on_fail() {
    # What was on the screen, for a window that was waited for in vain.
    if [ -n "${DISPLAY:-}" ]; then
        wmctrl -l >&2 2>/dev/null || true
        xwininfo -root -children 2>/dev/null | grep '"' >&2 || true
    fi
    [ -n "$home" ] && cat "$home/varnel.log" >&2 || true
}
e2e_begin "$1" varnel "$2"

# Writes the little-endian bytes given as hex pairs at OFFSET of FILE.
patch() {
    local file=$1 offset=$2 hex=$3
    printf "$(echo "$hex" | sed 's/../\\x&/g')" \
        | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

f="$work/files"
mkdir -p "$f/folder.tdr"
"$tdrgen" "$f/good.tdr" --kind open
"$tdrgen" "$f/long.tdr" --kind splice --minstep 2.5
head -c 4225 /dev/zero >>"$f/long.tdr" # 42000 bytes: the tail is ignored
: >"$f/empty.tdr"
head -c 100 "$f/good.tdr" >"$f/short.tdr"
# NaN and infinite floats: the step, the velocity factor, the scale, vext and a cursor's time.
"$tdrgen" "$f/nan.tdr" --kind short --minstep nan --ku inf
patch "$f/nan.tdr" 33 000080ff # scale -inf
patch "$f/nan.tdr" 163 0000c07f # vext NaN
patch "$f/nan.tdr" 183 000000000000f87f # cursor[0].position_ns NaN
"$tdrgen" "$f/far.tdr" --kind wet --delay 4294967295 --shiftx 2147483647
[ "$(stat -c %s "$f/long.tdr")" -eq 42000 ] || fail "fixture long.tdr is not 42000 bytes"

# One display and window manager for every start.
e2e_display 1000x700x24

# Waits up to 30 s for a visible window whose title is exactly $1; prints its id.
wait_window() {
    local id=""
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$app" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

# Pixels of colour $2 inside the chart of screenshot $1. The chart is the largest patch of the
# scene's background colour, so the legend's borders and icons in the trace colours do not count.
chart_pixels() {
    local shot=$1 colour=$2 box
    box=$(convert "$shot" -fill white -opaque 'rgb(11,12,13)' -fill black +opaque white \
        -define connected-components:verbose=true -connected-components 4 null: \
        | awk '/srgb\(255,255,255\)/ && $4 > best { best = $4; box = $2 } END { print box }')
    [ -n "$box" ] || { echo 0; return; }
    convert "$shot" -crop "$box" +repage -fill white -opaque "$colour" -fill black \
        +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}

# start NAME: runs the viewer in $work/NAME with its settings_current.ini there; leaves the
# window id in $win and the refusal box (if one comes) in $box.
start() {
    home="$work/$1"
    cp "$exe" "$home/varnel"
    (cd "$home" && exec ./varnel) >"$home/varnel.log" 2>&1 &
    app=$!
    win=$(wait_window Varnel) || fail "$1: no window"
    wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz 2>/dev/null || true
    xdotool windowsize "$win" 800 500
    xdotool windowmove "$win" 20 20
}

# close NAME: the window manager's close; the program must end by itself with exit code 0.
close() {
    wmctrl -i -c "$win"
    for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$app" 2>/dev/null && fail "$1: the program did not close"
    local rc=0
    wait "$app" || rc=$?
    app=""
    [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
}

# Refusal box: titled "Files not loaded" (in the language of the session), non-modal; it is
# answered as a user would.
expect_box() {
    local title=${2:-Files not loaded}
    box=$(wait_window "$title") || fail "$1: the refused files were not reported"
    import -window "$box" "$home/box.png"
    kill -0 "$app" 2>/dev/null || fail "$1: the program died with its report open"
    wmctrl -i -c "$box"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    sleep 1 # let the chart settle after the box is gone
    import -window root "$home/window.png"
}

# The report is also written to the log, one line per refused file.
expect_logged() {
    grep -qF -- "$2" "$home/varnel.log" || fail "$1: not reported: $2"
}

ini_value() { sed -n "s/^$2=//p" "$1" | tr -d '\r'; }

# --- 1: every slot names something else: a good file, a missing one, an empty one, 100 bytes,
# a folder, a record full of NaN and infinities; the master a slot that does not exist, an
# unknown language, a missing style file, garbage geometry, dial speeds of -7 and 2^31-1.
mkdir -p "$work/first"
printf '%s\r\n' '[General]' 'language=xx_XX' "CSS=$f/no-such-style.qss" \
    '[PrevFiles]' 'StateIndex=63' 'MasterId=99' "file1=$f/good.tdr" "file2=$f/missing.tdr" \
    "file3=$f/empty.tdr" "file4=$f/short.tdr" "file5=$f/folder.tdr" "file6=$f/nan.tdr" \
    '[WindowState]' 'geometry=@ByteArray(not a geometry at all)' 'windowState=3' \
    '[Dials]' 'cursorSpeed=-7' 'paramSpeed=2147483647' >"$work/first/settings_current.ini"
cp "$work/first/settings_current.ini" "$work/first.ini"
start first
expect_box first
expect_logged first "$f/missing.tdr: cannot be opened: no such file or directory"
expect_logged first "$f/empty.tdr: shorter than a reflectogram: 0 of 37775 bytes"
expect_logged first "$f/short.tdr: shorter than a reflectogram: 100 of 37775 bytes"
expect_logged first "$f/folder.tdr: is a folder"
[ "$(chart_pixels "$home/window.png" 'rgb(0,255,0)')" -gt 50 ] || fail "first: good.tdr not drawn"
close first
ini="$work/first/settings_current.ini"
cmp -s "$work/first/settings_current_old.ini" "$work/first.ini" || fail "first: old copy differs"
# Slots 1 and 6 were loaded; the master falls back to the lowest loaded slot.
[ "$(ini_value "$ini" StateIndex)" = 33 ] || fail "first: StateIndex $(ini_value "$ini" StateIndex)"
[ "$(ini_value "$ini" MasterId)" = 0 ] || fail "first: MasterId $(ini_value "$ini" MasterId)"
[ "$(ini_value "$ini" file1)" = "$f/good.tdr" ] || fail "first: file1 not kept"
[ "$(ini_value "$ini" file6)" = "$f/nan.tdr" ] || fail "first: file6 not kept"
grep -q '^file[2-5]=' "$ini" && fail "first: a refused file is still stored"
[ "$(ini_value "$ini" language)" = xx_XX ] || fail "first: language not kept"
grep -q '^geometry=@ByteArray(not a geometry' "$ini" && fail "first: garbage geometry written back"
grep -q '^geometry=@ByteArray(' "$ini" || fail "first: no geometry written"

# --- 2: every bit of StateIndex with three files: a delay of 2^32-1 samples with a shift of
# 2^31-1, a 42000-byte file and a good one, which is the master; slots 4 to 6 have no file
# key at all.
mkdir -p "$work/second"
printf '%s\r\n' '[General]' 'language=ru_RU' "CSS=$f/folder.tdr" \
    '[PrevFiles]' 'StateIndex=-1' 'MasterId=2' "file1=$f/far.tdr" "file2=$f/long.tdr" \
    "file3=$f/good.tdr" \
    '[WindowState]' 'geometry=@ByteArray(\xff\xff\xff\xff\0\0\0\0)' 'windowState=@Invalid()' \
    '[Dials]' 'cursorSpeed=2147483647' 'paramSpeed=-7' >"$work/second/settings_current.ini"
start second
# Found while the files are read, before the stored language is installed: told in Russian.
expect_box second 'Файлы не загружены'
expect_logged second 'РФГ 4: в настройках не указан файл'
[ "$(chart_pixels "$home/window.png" 'rgb(255,0,255)')" -gt 50 ] || fail "second: good.tdr not drawn"
close second
ini="$work/second/settings_current.ini"
[ "$(ini_value "$ini" StateIndex)" = 7 ] || fail "second: StateIndex $(ini_value "$ini" StateIndex)"
[ "$(ini_value "$ini" MasterId)" = 2 ] || fail "second: MasterId $(ini_value "$ini" MasterId)"
grep -q '^file[4-6]=' "$ini" && fail "second: an empty slot is still stored"

# --- 3: what the second start wrote starts without a report and keeps its three files.
mkdir -p "$work/third"
cp "$work/second/settings_current.ini" "$work/third/settings_current.ini"
start third
sleep 2 # a report is shown right after the window; give it the time the first two had
xdotool search --onlyvisible --name '^(Files not loaded|Файлы не загружены)$' >/dev/null 2>&1 \
    && fail "third: a report for settings the program wrote itself"
import -window root "$home/window.png"
[ "$(chart_pixels "$home/window.png" 'rgb(255,0,255)')" -gt 50 ] || fail "third: good.tdr not drawn"
close third
[ "$(ini_value "$work/third/settings_current.ini" StateIndex)" = 7 ] || fail "third: files lost"
echo "e2e hostile ok"
