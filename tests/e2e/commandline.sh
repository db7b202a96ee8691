#!/usr/bin/env bash
# `varnel a.tdr b.tdr c.tdr` from a terminal: three traces on the chart, the set stored; and the
# answers that need no window at all.
# Usage: commandline.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
e2e_begin "$1" varnel "$2"
"$tdrgen" "$work/a.tdr" --kind open
"$tdrgen" "$work/b.tdr" --kind short
"$tdrgen" "$work/c.tdr" --kind splice
home="$work/home"
on_fail() { cat "$home/varnel.log" >&2 2>/dev/null; }

# No display is needed to answer these, and none may be opened.
version=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$exe" --version) || fail "--version failed"
[ "$version" = "Varnel $(sed -n 's/^project(Varnel VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" ] \
    || fail "--version printed '$version'"
env -u DISPLAY QT_QPA_PLATFORM=xcb "$exe" --help | grep -q -- '--version' || fail "--help"
rc=0
env -u DISPLAY QT_QPA_PLATFORM=xcb "$exe" --no-such-option >"$work/out" 2>"$work/err" || rc=$?
[ "$rc" -eq 2 ] || fail "unknown option ended with $rc"
[ ! -s "$work/out" ] && grep -q 'Usage:' "$work/err" || fail "usage not on stderr"

(cd "$work" && "$src/scripts/screenshot" "$work/cli.png" --build "$build" --home "$home" --cli \
    a.tdr b.tdr c.tdr) || fail "session from the command line"
ini="$home/settings_current.ini"
grep -q '^StateIndex=7' "$ini" || fail "StateIndex not 7: $(cat "$ini")"
grep -q "^file2=$work/b.tdr" "$ini" || fail "file2 not stored with its full path"
# Each of the three slot colours (green, cyan, magenta) is drawn inside the chart: by hue, since
# the traces that are not selected are drawn thinner and blend with the dark ground.
for hue in 'g>0.3&&r<0.3*g&&b<0.3*g' 'g>0.3&&b>0.3&&r<0.3*g&&abs(g-b)<0.15' \
    'r>0.3&&b>0.3&&g<0.3*r&&abs(r-b)<0.15'; do
    n=$(convert "$work/cli.png" -crop 480x290+180+90 +repage -fx "$hue" \
        -format '%[fx:int(mean*w*h)]' info:)
    [ "$n" -gt 150 ] || fail "only $n pixels of the trace colour $hue in the chart"
done
# The program's own debug lines stay off the terminal unless a logging rule turns them on.
! grep -E 'before resize|after correction|QSizeF?\(' "$home/varnel.log" \
    || fail "debug lines printed without a rule"
(cd "$work" && QT_LOGGING_RULES='varnel.*.debug=true' "$src/scripts/screenshot" "$work/rules.png" \
    --build "$build" --home "$work/rules" --cli a.tdr) || fail "session with logging rules"
grep -q '^varnel.resize: 1 before resize QRectF(' "$work/rules/varnel.log" \
    || fail "no resize lines under the rule: $(cat "$work/rules/varnel.log")"
grep -q '^varnel.start: QSize(' "$work/rules/varnel.log" \
    || fail "no start-up sizes under the rule: $(cat "$work/rules/varnel.log")"
echo "e2e command line ok"
