#!/usr/bin/env bash
# A user's two sessions: start with three files, close; start again from what was written.
# Usage: session.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
e2e_begin "$1" varnel "$2"
"$tdrgen" "$work/open.tdr" --kind open
"$tdrgen" "$work/short.tdr" --kind short --minstep 2.5
"$tdrgen" "$work/splice.tdr" --kind splice
home="$work/home"

on_fail() { cat "$home/varnel.log" >&2; }

"$src/scripts/screenshot" "$work/first.png" --build "$build" --home "$home" \
    "$work/open.tdr" "$work/short.tdr" "$work/splice.tdr" || fail "first session"
[ -s "$work/first.png" ] || fail "no screenshot"
ini="$home/settings_current.ini"
grep -q '^StateIndex=7' "$ini" || fail "StateIndex not 7: $(cat "$ini")"
grep -q "^file3=$work/splice.tdr" "$ini" || fail "file3 not stored"
grep -q '^geometry=@ByteArray' "$ini" || fail "geometry not stored"
[ -f "$home/settings_current_old.ini" ] || fail "no old copy"
cp "$home/settings_current_old.ini" "$work/old.ini"

"$src/scripts/screenshot" "$work/second.png" --build "$build" --home "$home" --keep-settings \
    || fail "second session"
grep -q '^StateIndex=7' "$ini" || fail "files not kept over a session"
cmp -s "$home/settings_current_old.ini" "$work/old.ini" || fail "old copy overwritten"
# The picture is not blank: the dark scene and the bright traces both show.
colours=$(convert "$work/second.png" -format %k info:)
[ "$colours" -gt 50 ] || fail "screenshot has only $colours colours"
echo "e2e session ok"
