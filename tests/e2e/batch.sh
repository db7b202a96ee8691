#!/usr/bin/env bash
# The command-line tool on a generated archive: good, refused and hostile records in nested
# folders with a symbolic link back up the tree. Checks the exit codes, the summary's values
# against what was written, that every output opens, and that outputs do not depend on the
# run or on the number of jobs.
# Usage: batch.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
e2e_begin "$1" varnel-batch
export SOURCE_DATE_EPOCH=1600000000

# The archive.
mkdir -p in/siteA/2021 "in/site B/deep/er" in/siteA/empty
"$tdrgen" --samples in/siteA/2021 >/dev/null
"$tdrgen" --sn 4242 --mode arm --status failed --mark '40:1.5:Well, "7"' --mark 90 \
    --site 99 --node-a 5 --node-b 6 --cable 31 --pair 3 --minstep 2.5 --insulation 12.5 \
    --date 2022-07-01 --time 13:14:15 --note 'line 7, north' "in/site B/deep/er/x.TDR"
"$tdrgen" --note "$(printf 'n%.0s' $(seq 1100))" "in/site B/longnote.tdr" # no NUL in the note
: >"in/site B/empty.tdr"
head -c 100 "in/site B/deep/er/x.TDR" >"in/site B/short.tdr"
mkdir "in/site B/folder.tdr"
mkfifo "in/site B/pipe.tdr"
ln -s ../.. "in/site B/deep/loop"
ln -s nowhere.tdr "in/site B/dangling.tdr"
echo "not a record" >in/siteA/readme.txt
# Every byte 0xFF: hostile numbers in every field, notes without NUL.
head -c 37775 /dev/zero | tr '\0' '\377' >in/siteA/ff.tdr
good=9 refused=5 # the samples, x, longnote, ff; empty, short, folder, pipe, dangling
noted=1 # ff, read with the default KU in place of its NaN

# Usage errors.
for args in "" "frobnicate in" "png" "png -j 0 in" "png --ku many in" "png --zoom 99 in" \
    "summary --smooth in" "png --difference in/nothere.tdr in"; do
    set +e
    # shellcheck disable=SC2086
    timeout 60 "$exe" $args >/dev/null 2>err.txt
    rc=$?
    set -e
    [ "$rc" = 2 ] || fail "\"varnel-batch $args\" exited $rc, not 2"
    grep -q usage err.txt || fail "\"varnel-batch $args\" printed no usage"
done

# The summary: stdout and -o give the same bytes; refusals named on stderr in the viewer's words.
set +e
timeout 60 "$exe" summary in >sum.csv 2>sum.err
rc=$?
timeout 60 "$exe" summary -j 1 -o out/sum.csv in 2>/dev/null
rc1=$?
set -e
[ "$rc" = 1 ] && [ "$rc1" = 1 ] || fail "summary exited $rc and $rc1, not 1"
cmp sum.csv out/sum.csv || fail "summary to stdout and to -o differ"
grep -qx "in/site B/empty.tdr: shorter than a reflectogram: 0 of 37775 bytes" sum.err \
    || fail "empty record not named: $(cat sum.err)"
grep -qx "in/site B/pipe.tdr: cannot be opened: not a regular file" sum.err || fail "pipe not named"
grep -qx "in/site B/folder.tdr: is a folder" sum.err || fail "folder not named"
grep -qx "in/siteA/ff.tdr: its KU is not a number (NaN): the default 1.499 is used" sum.err \
    || fail "the KU of ff not noted: $(cat sum.err)"
[ "$(wc -l <sum.err)" = "$((refused + noted))" ] || fail "refusals: $(cat sum.err)"
python3 - "$good" "$refused" <<'PY' || fail "summary rows"
import csv, sys
good, refused = int(sys.argv[1]), int(sys.argv[2])
raw = open("sum.csv", "rb").read()
raw.decode("utf-8")
assert b"\r\n" in raw and raw.count(b"\n") == raw.count(b"\r\n"), "line ends are not CRLF"
rows = list(csv.reader(open("sum.csv", newline="", encoding="utf-8")))
head = rows[0]
assert head[0] == "path" and head[-1] == "error", head
for key in ["sn", "mode", "status", "sample_minstep", "test_date", "id_pair", "marks", "note"]:
    assert key in head, key
assert all(len(r) == len(head) for r in rows), "ragged rows"
paths = [r[0] for r in rows[1:]]
assert len(paths) == len(set(paths)) == good + refused, paths  # the loop is walked once
by = {r[0]: dict(zip(head, r)) for r in rows[1:]}
x = by["in/site B/deep/er/x.TDR"]
want = {"sn": "4242", "mode": "ARM", "status": "failed", "sample_minstep": "2.5",
        "id_site": "99", "id_nodeA": "5", "id_nodeB": "6", "id_cable": "31", "id_pair": "3",
        "insulation_resistance": "12.5", "test_date": "2022-07-01", "test_time": "13:14:15",
        "marks": "2", "first_mark_note": 'Well, "7"', "note": "line 7, north", "error": ""}
for k, v in want.items():
    assert x[k] == v, (k, x[k], v)
assert by["in/site B/longnote.tdr"]["note"] == "n" * 1024
e = by["in/site B/short.tdr"]
assert e["error"] == "shorter than a reflectogram: 100 of 37775 bytes" and e["sn"] == "", e
assert by["in/siteA/ff.tdr"]["error"] == ""
assert paths[:2] == ["in/site B/dangling.tdr", "in/site B/empty.tdr"], paths
PY

# Outputs, serial and parallel; the same again must give the same bytes.
strip_pdf() { LC_ALL=C sed -e 's/CreationDate ([^)]*)//' "$1"; }
for fmt in csv png svg pdf report; do
    suffix=$fmt
    [ "$fmt" = report ] && suffix=pdf
    for run in j1 j3 again; do
        jobs=3
        [ "$run" = j1 ] && jobs=1
        set +e
        timeout 250 "$exe" "$fmt" -j "$jobs" --quiet -o "$fmt-$run" in 2>"$fmt-$run.err"
        rc=$?
        set -e
        [ "$rc" = 1 ] || fail "$fmt -j $jobs exited $rc: $(cat "$fmt-$run.err")"
        [ "$(wc -l <"$fmt-$run.err")" = "$((refused + noted))" ] || fail "$fmt: $(cat "$fmt-$run.err")"
        [ "$(find "$fmt-$run" -type f | wc -l)" = "$good" ] \
            || fail "$fmt: $(find "$fmt-$run" -type f)"
    done
    [ -f "$fmt-j1/site B/deep/er/x.$suffix" ] || fail "$fmt: the tree is not mirrored"
    while IFS= read -r -d '' f; do
        for other in j3 again; do
            if [ "$suffix" = pdf ]; then
                cmp <(strip_pdf "$fmt-j1/$f") <(strip_pdf "$fmt-$other/$f") \
                    || fail "$fmt: $f differs between j1 and $other"
            else
                cmp "$fmt-j1/$f" "$fmt-$other/$f" || fail "$fmt: $f differs between j1 and $other"
            fi
        done
        case $fmt in
        png) identify "$fmt-j1/$f" >/dev/null || fail "$f does not open" ;;
        svg) xmllint --noout "$fmt-j1/$f" || fail "$f does not parse" ;;
        pdf) pdftotext "$fmt-j1/$f" - | grep "Exported 2020-09-1" >/dev/null || fail "$f lacks its caption" ;;
        report) pdftotext "$fmt-j1/$f" - | grep "Report of 2020-09-1" >/dev/null || fail "$f: no header" ;;
        csv) head -1 "$fmt-j1/$f" | grep "^# Varnel" >/dev/null || fail "$f: not an export" ;;
        esac
    done < <(cd "$fmt-j1" && find . -type f -print0)
done
pdftotext "report-j1/site B/deep/er/x.pdf" - | grep 4242 >/dev/null || fail "report lacks the serial number"
grep -q "^slot,file,sample,time_ns,distance_m,level" "csv-j1/site B/deep/er/x.csv" \
    || fail "csv header"

# Drawing options reach the pictures; the difference names the master's samples too.
timeout 120 "$exe" csv --quiet --difference in/siteA/2021/short.tdr -o diff in/siteA/2021/splice.tdr
grep -q "difference" diff/splice.csv || fail "difference: $(head -5 diff/splice.csv)"
timeout 120 "$exe" png --quiet --zoom 3 --ku 1.7 --smooth -o opts in/siteA/2021/splice.tdr
cmp -s opts/splice.png png-j1/siteA/2021/splice.png && fail "drawing options change nothing"

# An output folder that cannot be made: named, exit 1, nothing written.
echo file >blocker
set +e
timeout 60 "$exe" png --quiet -o blocker/out in/siteA/2021/short.tdr 2>block.err
rc=$?
set -e
[ "$rc" = 1 ] || fail "unwritable output exited $rc"
grep -q "blocker/out" block.err || fail "unwritable output not named: $(cat block.err)"
# Events over generated lines with their labels beside them, and the refusals as in summary.
"$tdrgen" --lines ev/lines --count 40 --seed 5
"$tdrgen" --pairs ev/pairs --count 1 --seed 6
cp "in/site B/short.tdr" ev/lines/short.tdr
mkdir ev/lines/folder.tdr
set +e
timeout 60 "$exe" events -o ev/events.csv ev/lines 2>ev.err
rc=$?
timeout 60 "$exe" events ev/lines >ev/stdout.csv 2>/dev/null
set -e
[ "$rc" = 1 ] || fail "events with refused files exited $rc, not 1"
cmp ev/events.csv ev/stdout.csv || fail "events to stdout and to -o differ"
grep -qx "ev/lines/short.tdr: shorter than a reflectogram: 100 of 37775 bytes" ev.err \
    || fail "short record not named: $(cat ev.err)"
grep -qx "ev/lines/folder.tdr: is a folder" ev.err || fail "folder not named"
timeout 60 "$exe" events --against ev/pairs/line00000_ref.tdr --threshold 14 -o ev/against.csv \
    ev/pairs/line00000_new.tdr ev/pairs/line00000_ref.tdr || fail "events --against"
# On a terminal a progress line counts every record, refused ones too, under the refusals;
# --quiet gives none. The rows are those of a run without a terminal.
if command -v script >/dev/null; then
    set +e
    timeout 60 script -qec "'$exe' events -o ev/tty.csv ev/lines" /dev/null >ev/tty.out 2>&1
    timeout 60 script -qec "'$exe' events --quiet -o ev/quiet.csv ev/lines" /dev/null \
        >ev/quiet.out 2>&1
    set -e
    grep -q "42/42 .* files/s" ev/tty.out || fail "no events progress: $(cat -v ev/tty.out)"
    grep -q "ev/lines/folder.tdr: is a folder" ev/tty.out || fail "refusal not shown with progress"
    ! grep -q "files/s" ev/quiet.out || fail "events --quiet drew progress"
    cmp ev/tty.csv ev/events.csv || fail "events on a terminal wrote other rows"
fi
for args in "events --threshold 1 ev/lines" "events --threshold x ev/lines" \
    "events --against ev/nothere.tdr ev/lines" "events --zoom 2 ev/lines" \
    "png --against ev/pairs/line00000_ref.tdr ev/lines"; do
    set +e
    # shellcheck disable=SC2086
    timeout 60 "$exe" $args >/dev/null 2>err.txt
    rc=$?
    set -e
    [ "$rc" = 2 ] && grep -q usage err.txt || fail "\"varnel-batch $args\" exited $rc, not 2"
done
python3 - <<'PY' || fail "events rows"
import csv
raw = open("ev/events.csv", "rb").read()
raw.decode("utf-8")
assert raw.count(b"\n") == raw.count(b"\r\n"), "line ends are not CRLF"
rows = list(csv.DictReader(open("ev/events.csv", newline="", encoding="utf-8")))
head = list(csv.reader(open("ev/events.csv", newline="", encoding="utf-8")))[0]
assert head[:6] == ["path", "event", "sample", "distance_m", "kind", "amplitude"], head
labels = list(csv.DictReader(open("ev/lines/labels.csv", newline="", encoding="utf-8")))
by = {}
for r in rows:
    by.setdefault(r["path"], []).append(r)
for path, rs in by.items():
    assert [int(r["event"]) for r in rs] == list(range(len(rs))), path
    assert all(r["kind"] in ("high", "low") for r in rs), path
    assert all(0 <= float(r["sample"]) <= 249 for r in rs), path
assert "ev/lines/short.tdr" not in by
# Every label of 26 dB and more is found within two samples with its polarity.
strong = [l for l in labels if float(l["snr_db"]) >= 26]
found = 0
for l in strong:
    rs = by.get("ev/lines/" + l["path"], [])
    found += any(abs(float(r["sample"]) - float(l["sample"])) <= 2 and r["kind"] == l["kind"]
                 for r in rs)
assert strong and found >= 0.95 * len(strong), (found, len(strong))
# Against its own reference the reference shows nothing; the new record shows its new fault.
against = list(csv.DictReader(open("ev/against.csv", newline="", encoding="utf-8")))
assert not [r for r in against if r["path"].endswith("_ref.tdr")], against
new = list(csv.DictReader(open("ev/pairs/pairs.csv", newline="", encoding="utf-8")))[0]
assert any(abs(float(r["sample"]) - float(new["sample"])) <= 3 for r in against), (new, against)
PY
# The summary counts them.
timeout 60 "$exe" summary -o ev/sum.csv ev/lines/line00000.tdr
python3 - <<'PY' || fail "summary events columns"
import csv
rows = list(csv.DictReader(open("ev/sum.csv", newline="", encoding="utf-8")))
ev = [r for r in csv.DictReader(open("ev/events.csv", newline="", encoding="utf-8"))
      if r["path"] == "ev/lines/line00000.tdr"]
assert rows[0]["events"] == str(len(ev)), (rows[0]["events"], len(ev))
assert rows[0]["first_event_m"] == (ev[0]["distance_m"] if ev else ""), rows[0]["first_event_m"]
PY
# A file of zeros (a sparse 10 GB one) is no record: refused as such, also as the master.
truncate -s 10G zeros.tdr
set +e
timeout 60 "$exe" summary zeros.tdr >zeros.csv 2>zeros.err
rc=$?
timeout 60 "$exe" png --quiet --difference zeros.tdr -o zdiff in/siteA/2021/splice.tdr 2>zdiff.err
rc2=$?
set -e
reason="not a reflectogram: its KU, sampling step and samples are all zero"
[ "$rc" = 1 ] && grep -qx "zeros.tdr: $reason" zeros.err || fail "zeros: $rc $(cat zeros.err)"
[ "$rc2" = 2 ] && grep -q "zeros.tdr: $reason" zdiff.err || fail "zeros as master: $rc2 $(cat zdiff.err)"
[ ! -e zdiff ] || fail "zeros as master: something was written"
rm -f zeros.tdr

echo "batch: all checks passed"
