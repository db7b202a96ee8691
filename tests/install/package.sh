#!/usr/bin/env bash
# The Debian package: its name, its dependencies on the Qt runtime packages, lintian's verdict,
# its copyright file and changelog, the command-line tool, apt's view of installing it here
# (simulated: apt resolves every dependency, nothing on the machine changes), and the program
# from its unpacked files, started under a desktop, keeping its settings in the user's
# configuration folder and printing no debug lines. With VARNEL_PACKAGE_INSTALL=1 (as root) it is also installed for
# real with apt-get, started from the PATH and removed again.
# Usage: package.sh DEB BUILD_DIR SOURCE_DIR
set -euo pipefail
deb=$(readlink -f "$1") build=$2 src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/home/varnel.log" >&2 2>/dev/null || true; exit 1; }

version=$(sed -n 's/^project(Varnel VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ "$(basename "$deb")" = "varnel_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt5core5a libqt5gui5 libqt5widgets5 libqt5charts5 libpng16-16; do
    [[ "$depends" == *"$p"* ]] || fail "no dependency on $p: $depends"
done

# apt's own check that the package installs here; -s changes nothing and takes no lock.
timeout 120 apt-get install -s -q "$deb" >"$work/apt.log" 2>&1 || fail "apt: $(cat "$work/apt.log")"
grep -q "^Inst varnel " "$work/apt.log" || fail "apt would not install it: $(cat "$work/apt.log")"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/varnel.desktop" || fail "desktop entry"
grep -q '^Exec=varnel %F$' "$root/usr/share/applications/varnel.desktop" || fail "Exec line"
[ "$(env -u DISPLAY "$root/usr/bin/varnel" --version)" = "Varnel $version" ] || fail "--version"
"$build/tools/tdrgen/tdrgen" "$work/b.tdr" --kind open
env -u DISPLAY "$root/usr/bin/varnel-batch" summary "$work/b.tdr" >"$work/summary.csv" \
    || fail "varnel-batch summary"
grep -q "^$work/b.tdr,.*,passed," "$work/summary.csv" || fail "summary: $(cat "$work/summary.csv")"

# Debian's own checks: every error fails (a missing copyright file or changelog, a maintainer
# on localhost among them). The changelog must name this version and this maintainer.
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
! grep '^E: ' "$work/lintian.log" || fail "lintian errors: $(cat "$work/lintian.log")"
grep '^W: ' "$work/lintian.log" || true
# Both programs have a manual page, and lintian finds nothing wrong in either.
! grep -E 'no-manual-page|manpage-' "$work/lintian.log" || fail "manual pages: $(cat "$work/lintian.log")"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" == *@* && "$maintainer" != *localhost* ]] || fail "maintainer: $maintainer"
zcat "$root/usr/share/doc/varnel/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "changelog version: $(cat "$work/changelog")"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] \
    || fail "changelog maintainer: $(cat "$work/changelog")"

export XDG_CONFIG_HOME="$work/config"
"$build/tools/tdrgen/tdrgen" "$work/a.tdr" --kind short
"$src/scripts/screenshot" "$work/package.png" --build "$build" --exe "$root/usr/bin/varnel" \
    --home "$work/home" --cli "$work/a.tdr" || fail "the packaged program did not run"
grep -q "^file1=$work/a.tdr" "$XDG_CONFIG_HOME/Varnel/settings_current.ini" \
    || fail "settings not in the configuration folder"
! ls "$root/usr/bin" | grep -q settings || fail "settings written beside the program"
! grep -E 'before resize|after correction|QSizeF?\(' "$work/home/varnel.log" \
    || fail "the packaged program printed debug lines"

if [ "${VARNEL_PACKAGE_INSTALL:-0}" = 1 ]; then
    export DEBIAN_FRONTEND=noninteractive
    timeout 900 apt-get -o DPkg::Lock::Timeout=600 install -y -q "$deb" >"$work/apt.log" 2>&1 \
        || fail "apt-get install: $(cat "$work/apt.log")"
    [ "$(command -v varnel)" = /usr/bin/varnel ] || fail "varnel not on the PATH"
    [ "$(env -u DISPLAY varnel --version)" = "Varnel $version" ] || fail "installed --version"
    timeout 900 apt-get -o DPkg::Lock::Timeout=600 remove -y -q varnel >/dev/null 2>&1 || true
fi
echo "package ok"
