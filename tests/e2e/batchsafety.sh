#!/usr/bin/env bash
# The command-line tool never loses a record: outputs that would land on one file, an output
# that is one of the inputs, names that are not UTF-8; and its failures name the file that
# failed with the system's reason.
# Usage: batchsafety.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
e2e_begin "$1" varnel-batch
export SOURCE_DATE_EPOCH=1600000000

# --help and --version answer on stdout.
run 0 --help
grep -q "^usage: varnel-batch summary" out.txt || fail "--help: $(cat out.txt)"
[ -s err.txt ] && fail "--help wrote to stderr: $(cat err.txt)"
run 0 -h
grep -q "^usage:" out.txt || fail "-h: $(cat out.txt)"
run 0 --version
grep -Eq "^varnel-batch \(Varnel [0-9]+\.[0-9]+" out.txt || fail "--version: $(cat out.txt)"

# Two records that would be written to one output: refused before anything is written, both
# named.
mkdir -p one/site two/site three
"$tdrgen" --sn 1 one/site/a.tdr >/dev/null
"$tdrgen" --sn 2 two/site/a.tdr >/dev/null
"$tdrgen" --sn 3 three/r.tdr >/dev/null
"$tdrgen" --sn 4 three/r.TDR >/dev/null
for fmt in png csv; do
    run 2 "$fmt" --quiet -o out one two
    grep -q "one/site/a.tdr and two/site/a.tdr would both be written to out/site/a.$fmt" err.txt \
        || fail "folders: $(cat err.txt)"
    [ -e out ] && fail "$fmt: something was written: $(find out)"
    run 2 "$fmt" --quiet -o out one/site/a.tdr two/site/a.tdr
    grep -q "one/site/a.tdr and two/site/a.tdr would both be written to out/a.$fmt" err.txt \
        || fail "files: $(cat err.txt)"
    run 2 "$fmt" --quiet three
    grep -Eq "three/r.(tdr|TDR) and three/r.(tdr|TDR) would both be written to three/r.$fmt" \
        err.txt || fail "case: $(cat err.txt)"
    [ -e "three/r.$fmt" ] && fail "$fmt: written beside the records"
done
# Different names still go through.
run 0 png --quiet -o out one/site/a.tdr three/r.tdr
[ -s out/a.png ] && [ -s out/r.png ] || fail "distinct names: $(find out)"

# An output that is one of the records read, or a record name in a folder walked.
cp one/site/a.tdr keep.tdr
cp keep.tdr keep.before
run 2 summary -o keep.tdr keep.tdr
cmp keep.tdr keep.before || fail "summary -o replaced its input"
grep -q "keep.tdr" err.txt || fail "input not named: $(cat err.txt)"
run 2 summary -o ./one/../keep.tdr one keep.tdr
cmp keep.tdr keep.before || fail "summary -o replaced its input by another name"
run 2 summary -o one/site/new.TDR one
[ -e one/site/new.TDR ] && fail "summary written into the folder it walks under a record name"
run 0 summary -o one/site/table.csv one
[ -s one/site/table.csv ] || fail "a CSV inside the walked folder is allowed"
cp keep.tdr keep.png
cp keep.png keep.png.before
run 2 png --quiet keep.png
cmp keep.png keep.png.before || fail "png replaced the record it read"

# Names that are not UTF-8 are read, in a walk and named directly; shown with U+FFFD.
mkdir raw
cp keep.tdr "raw/$(printf 'b\377\376.tdr')"
run 0 summary raw
python3 - <<'PY' || fail "non-UTF-8 name in a walk: $(cat out.txt err.txt)"
import csv
rows = list(csv.reader(open("out.txt", newline="", encoding="utf-8")))
assert len(rows) == 2, rows
row = dict(zip(rows[0], rows[1]))
assert row["path"] == "raw/b\ufffd\ufffd.tdr", row["path"]
assert row["error"] == "" and row["sn"] == "1", row
PY
run 0 summary "raw/$(printf 'b\377\376.tdr')"
python3 -c "
import csv; rows = list(csv.reader(open('out.txt', newline='', encoding='utf-8')))
assert rows[1][-1] == '' and rows[1][0] == 'raw/b\ufffd\ufffd.tdr', rows[1]" \
    || fail "non-UTF-8 name given: $(cat out.txt err.txt)"
run 0 png --quiet raw
[ -s "raw/$(printf 'b\377\376.png')" ] || fail "no picture under the record's own bytes: $(ls raw)"
run 0 csv --quiet -o rawout raw
[ -s "rawout/$(printf 'b\377\376.csv')" ] || fail "no CSV under the record's own bytes: $(ls rawout)"
# Two names that differ only in bytes that cannot be shown are two outputs.
cp keep.tdr "raw/$(printf 'b\375\376.tdr')"
run 0 png --quiet -o rawpng raw
[ "$(find rawpng -type f | wc -l)" = 2 ] || fail "two records, $(find rawpng -type f | wc -l) outputs"
# A missing file with such a name is named as missing, with the replacement characters.
run 1 summary "raw/$(printf 'c\377.tdr')"
grep -qx "raw/c.\{1,3\}\.tdr: cannot be opened: no such file or directory" err.txt \
    || fail "missing raw name: $(cat err.txt)"
# The other commands name such files the same way: in their tables, their refusals and the
# archive they are given.
fffd=$(printf '\357\277\275')
run 0 events raw
python3 - <<'PY' || fail "non-UTF-8 name in events: $(cat out.txt err.txt)"
import csv
rows = list(csv.DictReader(open("out.txt", newline="", encoding="utf-8")))
assert rows and {r["path"] for r in rows} == {"raw/b\ufffd\ufffd.tdr"}, rows
PY
mkdir rawbad
head -c 100 keep.tdr >"rawbad/$(printf 's\377.tdr')"
short="rawbad/s$fffd.tdr: shorter than a reflectogram: 100 of 37775 bytes"
run 1 events rawbad
grep -qxF "$short" err.txt || fail "events refusal of a raw name: $(cat err.txt)"
run 2 events --against "rawbad/$(printf 's\377.tdr')" raw
grep -qxF "varnel-batch: $short" err.txt || fail "events reference with a raw name: $(cat err.txt)"
run 1 index --db raw.sqlite --quiet rawbad
grep -qxF "$(pwd -P)/$short" err.txt || fail "index refusal of a raw name: $(cat err.txt)"
for cmd in "history --pair 1/2/3" changes; do
    # shellcheck disable=SC2086 # the command and its options are words of their own
    run 1 $cmd --db "$(printf 'none\377.sqlite')"
    grep -qxF "$(pwd -P)/none$fffd.sqlite: no archive there; make one with varnel-batch index" \
        err.txt || fail "$cmd: raw archive name: $(cat err.txt)"
done

# Failures name the output file and the system's reason, not the record.
as_user() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}
mkdir ro2
cp keep.tdr ro2/a.tdr
chmod 555 ro2
chmod 755 "$work"
set +e
as_user timeout 120 "$exe" png --quiet ro2 >/dev/null 2>err.txt
rc=$?
set -e
[ "$rc" = 1 ] || fail "read-only output folder exited $rc: $(cat err.txt)"
grep -q "ro2/a.png" err.txt || fail "the output is not named: $(cat err.txt)"
grep -qi "permission denied" err.txt || fail "no reason: $(cat err.txt)"
grep -q "^ro2/a.tdr:" err.txt && fail "the record is blamed: $(cat err.txt)"
echo file >blocker
run 1 png --quiet -o blocker/out keep.tdr
grep -q "blocker/out" err.txt || fail "folder not named: $(cat err.txt)"
grep -qi "not a directory\|not a folder" err.txt || fail "no reason for the folder: $(cat err.txt)"
mkdir taken.csv
run 1 summary -o taken.csv keep.tdr
grep -qx "taken.csv: a folder of that name is in the way" err.txt || fail "folder as -o: $(cat err.txt)"
echo "batchsafety: all checks passed"
