#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: every file in its place and valid, the program on the
# PATH, and the installed copy keeping its settings in the user's configuration folder.
# Usage: install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*" >&2; cat "$work/home/varnel.log" >&2 2>/dev/null || true; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in bin/varnel bin/varnel-batch share/applications/varnel.desktop \
    share/mime/packages/varnel-tdr.xml share/doc/varnel/copyright share/doc/varnel/changelog.gz \
    share/man/man1/varnel.1.gz share/man/man1/varnel-batch.1.gz; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
desktop-file-validate "$prefix/share/applications/varnel.desktop" || fail "desktop entry invalid"
xmllint --noout "$prefix/share/mime/packages/varnel-tdr.xml" || fail "MIME type invalid"
for px in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${px}x${px}/apps/varnel.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${px}x${px}" ] || fail "icon $px missing or wrong"
done
# A file manager asks the MIME database built from the installed type.
update-mime-database "$prefix/share/mime" || fail "update-mime-database"
grep -q '^50:application/x-varnel-tdr:\*\.tdr$' "$prefix/share/mime/globs2" \
    || fail "*.tdr not in the MIME globs: $(cat "$prefix/share/mime/globs2")"

version=$(PATH="$prefix/bin:$PATH" env -u DISPLAY varnel --version) || fail "varnel --version"
[ "${version%% *}" = Varnel ] || fail "--version printed '$version'"

# The command-line tool from the PATH, with no display, on a record of its own.
"$build/tools/tdrgen/tdrgen" "$work/b.tdr" --kind short
PATH="$prefix/bin:$PATH" env -u DISPLAY varnel-batch summary "$work/b.tdr" >"$work/summary.csv" \
    || fail "varnel-batch summary"
grep -q "^$work/b.tdr,.*,passed," "$work/summary.csv" || fail "summary: $(cat "$work/summary.csv")"

# The installed copy under a desktop: its settings go to the configuration folder, never beside
# the executable, even though this test may run as root and could write there.
export XDG_CONFIG_HOME="$work/config"
"$build/tools/tdrgen/tdrgen" "$work/a.tdr" --kind open
"$src/scripts/screenshot" "$work/installed.png" --exe "$prefix/bin/varnel" --home "$work/home" \
    --cli "$work/a.tdr" || fail "the installed program did not run"
ini="$XDG_CONFIG_HOME/Varnel/settings_current.ini"
[ -f "$ini" ] || fail "no settings in $XDG_CONFIG_HOME: $(find "$work" -name 'settings*')"
grep -q "^file1=$work/a.tdr" "$ini" || fail "settings do not name the file: $(cat "$ini")"
! ls "$prefix/bin" | grep -q settings || fail "settings written beside the installed program"
echo "install ok"
