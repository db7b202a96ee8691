#!/usr/bin/env bash
# The archive index on a real database: SQLite files in a temporary folder, or a PostgreSQL
# server this script starts from the Debian package (initdb into a temporary folder as an
# unprivileged user, listening only on a Unix socket there) and stops. Incremental index (add,
# change, remove), an index killed mid-run and run again, two indexers at once, history and
# changes against the histories tdrgen wrote, hostile trees and unusable databases.
# Usage: archive.sh BUILD_DIR sqlite|postgres
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
backend=$2
fail_tag=$backend
pgbin=""
on_exit() {
    if [ -n "$pgbin" ] && [ -f "$work/pg/data/postmaster.pid" ]; then
        as_owner "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1 || true
    fi
}
e2e_begin "$1" varnel-batch
chmod 755 "$work"
# The server refuses to run as root: as root it runs as nobody.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME="$work/pg" "$@"
    else
        "$@"
    fi
}

case "$backend" in
sqlite)
    command -v sqlite3 >/dev/null || fail "sqlite3 is not installed (scripts/setup)"
    where() { echo "$work/$1.sqlite"; }
    sql() { sqlite3 "$(where "$1")" "$2"; }
    ;;
postgres)
    # A missing server is a failure, not a reason to skip.
    pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
    [ -n "$pgbin" ] && [ -x "$pgbin/initdb" ] && [ -x "$pgbin/postgres" ] \
        || fail "no PostgreSQL server binaries (the postgresql package; scripts/setup)"
    command -v psql >/dev/null || fail "psql is not installed (scripts/setup)"
    mkdir -m 700 pg
    [ "$(id -u)" -eq 0 ] && chown 65534:65534 pg
    as_owner "$pgbin/initdb" -D "$work/pg/data" -U varnel --auth=trust -E UTF8 >pg/initdb.log 2>&1 \
        || { cat pg/initdb.log >&2; fail "initdb"; }
    as_owner "$pgbin/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w -t 60 \
        -o "-k $work/pg -c listen_addresses= -c fsync=off" start >/dev/null \
        || { cat pg/server.log >&2; fail "the server did not start"; }
    where() { echo "postgresql://varnel@/$1?host=$work/pg"; }
    sql() { psql -X -q -At -h "$work/pg" -U varnel -d "$1" -c "$2"; }
    ;;
*) fail "backend must be sqlite or postgres" ;;
esac

# Every record as the index holds it, in one order, for comparing two databases.
dump() {
    sql "$1" "SELECT r.path, r.size, r.mtime_ms, r.hash, COALESCE(r.site, -1), \
        COALESCE(r.cable, -1), COALESCE(r.pair, -1), COALESCE(r.measured, ''), \
        (SELECT COUNT(*) FROM events e WHERE e.record_id = r.id) FROM records r" | LC_ALL=C sort
}
count() { sql "$1" "SELECT COUNT(*) FROM records"; }

# --- the archive: pair histories, plus records with an empty site block ----------------------
"$tdrgen" --histories arc --count 60 --seed 7
total=$(tail -n +2 arc/histories.csv | wc -l)
blank=$(grep -c ',blank,' arc/histories.csv)

# --- incremental index: add, unchanged, change, remove ------------------------------------
db=$(where inc)
run 0 index --db "$db" --quiet arc
grep -q ": $total added, 0 updated, 0 unchanged, 0 removed, 0 refused" out.txt \
    || fail "first index: $(cat out.txt)"
grep -q "$blank with an empty site block, which form no pair" out.txt \
    || fail "records without a pair not named: $(cat out.txt)"
[ "$(count inc)" = "$total" ] || fail "rows after the first index"
[ "$backend" = sqlite ] && { [ "$(stat -c %a "$db")" = 600 ] || fail "a new archive is not 0600"; }
# Unchanged size and time: not read again. The proof: bytes changed behind the index's back
# (same size, same time) stay as indexed.
victim=$(ls arc/site100/*.tdr | head -1)
before=$(dump inc)
cp -p "$victim" victim.keep
printf 'X' | dd of="$victim" bs=1 seek=300 conv=notrunc status=none
touch -r victim.keep "$victim"
run 0 index --db "$db" --quiet arc
grep -q ": 0 added, 0 updated, $total unchanged, 0 removed" out.txt || fail "rerun: $(cat out.txt)"
[ "$(dump inc)" = "$before" ] || fail "an unchanged file was read again"
# A changed file (new time) is read again; a removed one and a removed folder go.
touch -d '2030-01-01 00:00:00' "$victim"
gone=$(ls arc/site101/*.tdr | head -1)
rm "$gone"
gonedir=$(ls arc/site102/*.tdr | wc -l)
rm -r arc/site102
run 0 index --db "$db" --quiet arc
grep -q ": 0 added, 1 updated, $((total - 2 - gonedir)) unchanged, $((1 + gonedir)) removed" \
    out.txt || fail "changes not seen: $(cat out.txt)"
[ "$(count inc)" = "$((total - 1 - gonedir))" ] || fail "rows after removals"
sql inc "SELECT path FROM records" | grep -qF "$gone" && fail "a removed file stays indexed"
[ "$(sql inc "SELECT COUNT(*) FROM records WHERE path LIKE '%/site102/%'")" = 0 ] \
    || fail "a removed folder stays indexed"
[ "$(sql inc "SELECT COUNT(*) FROM events WHERE record_id NOT IN (SELECT id FROM records)")" = 0 ] \
    || fail "events of removed records stay"
# A file given by itself is indexed alone; its siblings stay.
cp victim.keep arc/site100/added.tdr
run 0 index --db "$db" --quiet arc/site100/added.tdr
grep -q ": 1 added, 0 updated, 0 unchanged, 0 removed" out.txt || fail "file root: $(cat out.txt)"
[ "$(count inc)" = "$((total - gonedir))" ] || fail "a file root removed its siblings"
rm arc/site100/added.tdr
cp -p victim.keep "$victim"

# --- history and changes against what tdrgen wrote ---------------------------------------
"$tdrgen" --histories hist --count 40 --seed 3
db=$(where hist)
run 0 index --db "$db" --quiet hist
run 0 history --db "$db" --pair 100/10/1
cp out.txt history.csv
run 0 changes --db "$db"
cp out.txt changes.csv
grep -q "have an empty site block: they are indexed but form no pair" err.txt \
    || fail "changes does not say which records form no pair"
python3 - "$work/hist" <<'PY' || fail "history and changes rows"
import csv, os, sys
root = sys.argv[1]
truth = list(csv.DictReader(open(os.path.join(root, "histories.csv"), newline="")))
for r in truth:
    r["abs"] = os.path.join(root, r["path"])
def near(distance, w):
    # Four samples either way (the width of a reflection at the finest step); the histories
    # have no delay, so a distance is a multiple of a sample.
    d, s = float(w["new_distance_m"]), float(w["new_sample"])
    return abs(float(distance) - d) <= 4.0 * d / max(s, 1.0)
hist = list(csv.DictReader(open("history.csv", newline="")))
want = [r for r in truth if (r["site"], r["cable"], r["pair"]) == ("100", "10", "1")]
assert [h["path"] for h in hist] == [w["abs"] for w in want], "history rows"
assert [h["time"] for h in hist] == [w["time"] for w in want], "history times"
assert [h["reference"] for h in hist] == ["1"] + ["0"] * (len(want) - 1), "reference flag"
for h, w in zip(hist, want):
    if w["role"] == "faulted":
        kinds = [c.split(" ") for c in h["changes"].split("; ")]
        assert any(k == "new" and near(d, w) for k, d in kinds), (h, w)
rows = list(csv.DictReader(open("changes.csv", newline="")))
assert list(rows[0].keys())[:7] == ["site", "cable", "pair", "path", "time", "change",
                                    "distance_m"], rows[0].keys()
keys = [(int(r["site"]), int(r["cable"]), int(r["pair"])) for r in rows]
assert keys == sorted(keys), "changes are not sorted by site, cable, pair"
assert all(r["change"] in ("new", "grown") for r in rows)
faulted = {(r["site"], r["cable"], r["pair"]): r for r in truth if r["role"] == "faulted"}
found = 0
for key, w in faulted.items():
    mine = [r for r in rows if (r["site"], r["cable"], r["pair"]) == key]
    assert all(r["path"] == w["abs"] for r in mine), "not the latest measurement"
    if any(r["change"] == "new" and r["kind"] == w["new_kind"] and near(r["distance_m"], w)
           for r in mine):
        found += 1
assert found == len(faulted), f"new faults found in {found} of {len(faulted)} pairs"
quiet = {(r["site"], r["cable"], r["pair"]) for r in truth if r["role"] == "later"} - set(faulted)
false = {k for k in quiet if any((r["site"], r["cable"], r["pair"]) == k for r in rows)}
assert len(false) <= len(quiet) // 10, f"alarms on {len(false)} of {len(quiet)} quiet pairs"
PY
# changes takes each record's own detection from the index; history detects it again: the
# latest measurement of every pair shows the same new and grown changes in both.
python3 - "$exe" "$db" <<'PY' || fail "changes and history disagree"
import csv, subprocess, sys
exe, db = sys.argv[1], sys.argv[2]
rows = list(csv.DictReader(open("changes.csv", newline="")))
pairs = sorted({(int(r["site"]), int(r["cable"]), int(r["pair"])) for r in rows})
assert pairs, "no changes to compare"
for key in pairs:
    out = subprocess.run([exe, "history", "--db", db, "--pair", "%d/%d/%d" % key],
                         capture_output=True, text=True, check=True).stdout
    last = list(csv.DictReader(out.splitlines()))[-1]
    fresh = [c for c in last["changes"].split("; ") if c.split(" ")[0] in ("new", "grown")]
    mine = [r["change"] + " " + r["distance_m"] for r in rows
            if (int(r["site"]), int(r["cable"]), int(r["pair"])) == key]
    assert mine == fresh, (key, mine, fresh)
PY
# --since keeps the rows from that day on, compared with the same reference.
run 0 history --db "$db" --pair 100/10/1 --since 2021-05-01
[ "$(tail -n +2 out.txt)" = "$(tail -n +3 history.csv)" ] || fail "history --since"
run 0 changes --db "$db" --since 2099-01-01
[ "$(wc -l <out.txt)" = 1 ] || fail "changes --since in the future lists rows"
run 0 history --db "$db" --pair 0/0/0
grep -q "no measurements of pair 0/0/0" err.txt || fail "an empty pair is not named"
grep -q "empty site block" err.txt || fail "history does not say which records form no pair"
# Pair keys and dates that are no numbers never reach the database.
for args in "history --pair 1/2/3';DROP-TABLE-records" "history --pair 1/2/256" \
    "history --pair 1/2" "changes --since yesterday" "changes --threshold 99" \
    "history" "index" "changes --pair 1/2/3" "history --pair 1/2/3 extra"; do
    # shellcheck disable=SC2086
    run 2 $args --db "$db"
    grep -q usage err.txt || fail "\"$args\" printed no usage"
done
[ "$(count hist)" -gt 0 ] || fail "the archive lost its rows"
for command in index history changes; do
    run 0 "$command" --help
    grep -q "usage: varnel-batch index" out.txt || fail "$command --help printed no usage"
done

# --- interrupted: killed mid-run, run again, the same as a clean run ----------------------
"$tdrgen" --histories big --count 700 --seed 11
clean=$(where clean)
run 0 index --db "$clean" --quiet big
for sig in KILL INT; do
    # The index runs only between looks at the database: it is stopped (SIGSTOP) while one
    # looks, so it cannot finish unseen between two looks, however loaded the machine. Should
    # it still finish first, the round is tried again on a fresh database.
    interrupted=
    for attempt in 1 2 3 4 5; do
        name=cut$sig$attempt
        db=$(where "$name")
        run 0 index --db "$db" --quiet hist # the schema exists, and rows of another tree
        "$exe" index --db "$db" --quiet -j 1 big >/dev/null 2>&1 &
        pid=$!
        # Killed once the first batches are in, long before the last.
        for _ in $(seq 1 3000); do
            kill -STOP "$pid" 2>/dev/null || break
            n=$(sql "$name" "SELECT COUNT(*) FROM records WHERE path LIKE '%/big/%'" 2>/dev/null || echo 0)
            if [ "${n:-0}" -gt 0 ]; then
                kill -"$sig" "$pid"
                kill -CONT "$pid" 2>/dev/null || true
                break
            fi
            kill -CONT "$pid" 2>/dev/null || break
            sleep 0.01
        done
        set +e
        wait "$pid"
        set -e
        # A run that had ended (its last rows in) before the signal came interrupted nothing.
        n=$(sql "$name" "SELECT COUNT(*) FROM records WHERE path LIKE '%/big/%'")
        if [ "$n" -lt "$(count clean)" ]; then
            interrupted=1
            break
        fi
    done
    [ -n "$interrupted" ] || fail "SIG$sig came too late to interrupt the index, five times"
    run 0 index --db "$db" --quiet big
    grep -q " 0 removed" out.txt || fail "rerun after SIG$sig: $(cat out.txt)"
    run 0 index --db "$db" --quiet hist
    dump "$name" | grep /big/ >after.txt || true
    dump clean >clean.txt
    if ! diff clean.txt after.txt >diff.txt; then
        head -20 diff.txt >&2
        fail "after SIG$sig and a rerun the index differs from a clean run"
    fi
done

# --- two indexers at once ------------------------------------------------------------------
db=$(where twice)
set +e
"$exe" index --db "$db" --quiet -j 2 big >one.txt 2>&1 &
p1=$!
"$exe" index --db "$db" --quiet -j 2 big >two.txt 2>&1 &
p2=$!
wait $p1
r1=$?
wait $p2
r2=$?
set -e
[ "$r1" = 0 ] && [ "$r2" = 0 ] || fail "two indexers: $r1 $r2: $(cat one.txt two.txt)"
[ "$(dump twice)" = "$(dump clean)" ] || fail "two indexers at once lost or doubled rows"

# --- hostile trees ---------------------------------------------------------------------------
mkdir -p hostile/deep
"$tdrgen" --site 5 --cable 6 --pair 7 "hostile/quote'\"; DROP TABLE records;--.tdr"
"$tdrgen" --site 5 --cable 6 --pair 7 --date 2022-01-01 hostile/badname.tdr
mv hostile/badname.tdr "hostile/$(printf 'bad\377name').tdr" # tdrgen takes its names as text
: >hostile/empty.tdr
head -c 100 arc/histories.csv >hostile/short.tdr
mkdir hostile/folder.tdr
mkfifo hostile/pipe.tdr
ln -s ../.. hostile/deep/loop
ln -s nowhere.tdr hostile/dangling.tdr
head -c 37775 /dev/zero | tr '\0' '\377' >hostile/ff.tdr
db=$(where hostile)
run 1 index --db "$db" --quiet hostile
grep -q "empty.tdr: shorter than a reflectogram" err.txt || fail "hostile refusals: $(cat err.txt)"
grep -q "pipe.tdr: cannot be opened" err.txt || fail "pipe not named"
[ "$(sql hostile "SELECT COUNT(*) FROM records WHERE path LIKE '%DROP TABLE%'")" = 1 ] \
    || fail "a path with quotes was not indexed as it is"
grep -q "without a valid measurement time" out.txt || fail "ff.tdr's time not named"
run 0 history --db "$db" --pair 5/6/7
grep -qF "DROP TABLE records;--.tdr" out.txt || fail "history lost the quoted path"
before=$(dump hostile)
run 1 index --db "$db" --quiet hostile # the same again: nothing lost, nothing doubled
[ "$(dump hostile)" = "$before" ] || fail "a rerun over the hostile tree changed the index"

# --- names that are not UTF-8: found again as they are, shown with U+FFFD -----------------
mkdir names "names/$(printf 'fold\351r')"
late="names/$(printf 'fold\351r')/$(printf 'late\377st').tdr"
"$tdrgen" --site 8 --cable 8 --pair 8 --date 2022-01-01 names/ref.tdr
"$tdrgen" --site 8 --cable 8 --pair 8 --date 2022-02-01 --fault 90 names/late.tdr
mv names/late.tdr "$late" # tdrgen takes its names as text
db=$(where names)
run 0 index --db "$db" --quiet names
grep -q ": 2 added, 0 updated, 0 unchanged, 0 removed" out.txt || fail "names: $(cat out.txt)"
run 0 index --db "$db" --quiet names
grep -q ": 0 added, 0 updated, 2 unchanged, 0 removed" out.txt \
    || fail "an unchanged name that is not UTF-8 was not found again: $(cat out.txt)"
run 0 index --db "$db" --quiet "$late"
grep -q ": 0 added, 0 updated, 1 unchanged, 0 removed" out.txt \
    || fail "a file given by a name that is not UTF-8: $(cat out.txt)"
shown="fold$(printf '\357\277\275')r/late$(printf '\357\277\275')st.tdr"
run 0 history --db "$db" --pair 8/8/8
grep -qF "$shown" out.txt || fail "history does not name it with U+FFFD: $(cat out.txt)"
run 0 changes --db "$db"
grep -qF "$shown" out.txt || fail "changes does not name it with U+FFFD: $(cat out.txt)"
rm "$late"
run 0 index --db "$db" --quiet names
grep -q ": 0 added, 0 updated, 1 unchanged, 1 removed" out.txt \
    || fail "a removed name that is not UTF-8 stays: $(cat out.txt)"

# --- unusable databases: a clear message naming the database, exit 1 ----------------------
if [ "$backend" = sqlite ]; then
    echo "not a database at all, just text" >notdb.sqlite
    run 1 history --db notdb.sqlite --pair 1/2/3
    grep -q "notdb.sqlite: file is not a database" err.txt || fail "not a database: $(cat err.txt)"
    run 1 changes --db nothere.sqlite
    grep -q "nothere.sqlite: no archive there; make one with varnel-batch index" err.txt \
        || fail "missing archive: $(cat err.txt)"
    [ -e nothere.sqlite ] && fail "reading a missing archive created it"
    # The driver takes the name as UTF-8: refused rather than another file opened.
    run 1 index --db "$(printf 'odd\377.sqlite')" --quiet names
    grep -qF "odd$(printf '\357\277\275').sqlite: the file name is not valid UTF-8" err.txt \
        || fail "a database name that is not UTF-8: $(cat err.txt)"
    [ -z "$(ls -d odd* 2>/dev/null)" ] || fail "a database was made under a name: $(ls -d odd*)"
    sql inc "UPDATE meta SET value = '99' WHERE name = 'schema_version'"
    run 1 index --db "$(where inc)" --quiet arc
    grep -q "schema is version 99, newer than this program knows" err.txt \
        || fail "newer schema: $(cat err.txt)"
    sql inc "UPDATE meta SET value = '1' WHERE name = 'schema_version'"
    # A database its user may only read: the index fails and keeps what it held.
    if [ "$(id -u)" -eq 0 ]; then
        chmod 644 "$(where hist)"
        chmod 755 "$work"
        rows=$(count hist)
        touch hist/site100/*.tdr
        set +e
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$exe" index --db "$(where hist)" \
            --quiet hist >out.txt 2>err.txt
        rc=$?
        set -e
        [ "$rc" = 1 ] || fail "a read-only archive: exit $rc"
        grep -q "hist.sqlite: " err.txt || fail "read-only archive not named: $(cat err.txt)"
        [ "$(count hist)" = "$rows" ] || fail "a read-only archive lost rows"
    fi
else
    run 1 changes --db "postgresql://varnel@/archive?host=$work/nowhere"
    grep -q "postgresql://varnel@/archive?host=$work/nowhere: " err.txt \
        || fail "a refused connection does not name the address: $(cat err.txt)"
    run 1 changes --db "postgresql://varnel:secret@/archive?host=$work/pg"
    grep -q secret err.txt && fail "a password was shown"
    grep -q "PGPASSWORD" err.txt || fail "a password in the address is not refused"
    run 1 history --db "$(where nosuchdb)" --pair 1/2/3
    grep -q "nosuchdb" err.txt || fail "a missing database is not named"
    sql inc "UPDATE meta SET value = '99' WHERE name = 'schema_version'"
    run 1 index --db "$(where inc)" --quiet arc
    grep -q "schema is version 99, newer than this program knows" err.txt \
        || fail "newer schema: $(cat err.txt)"
fi

# --- a server that wants a password ---------------------------------------------------------
if [ "$backend" = postgres ]; then
    secret="crew-$RANDOM-$RANDOM"
    sql postgres "CREATE ROLE crew LOGIN CREATEDB PASSWORD '$secret'"
    # The first line that matches decides: crew alone must give a password.
    as_owner sh -c "{ echo 'local all crew scram-sha-256'; cat '$work/pg/data/pg_hba.conf'; } \
        >'$work/pg/data/hba.new' && mv '$work/pg/data/hba.new' '$work/pg/data/pg_hba.conf'"
    as_owner "$pgbin/pg_ctl" -D "$work/pg/data" reload >/dev/null || fail "reload"
    unset PGPASSWORD
    export PGPASSFILE="$work/no-password-file"
    crew="postgresql://crew@/crew_history?host=$work/pg"
    run 1 history --db "$crew" --pair 7/3/4
    grep -q "asks for a password: give it through ~/.pgpass, PGPASSFILE or PGPASSWORD" err.txt \
        || fail "a missing password is not told: $(cat err.txt)"
    # The window asks for it, lists the pair with it and keeps it nowhere.
    QT_QPA_PLATFORM=offscreen VARNEL_TEST_PG_HOST="$work/pg" VARNEL_TEST_PG_PASSWORD="$secret" \
        timeout 120 "$build/tests/historypassword" >window.txt 2>&1 \
        || { cat window.txt >&2; fail "the History window's password dialog"; }
    PGPASSWORD="$secret" run 0 history --db "$crew" --pair 7/3/4
    grep -q "pair.tdr" out.txt || fail "the window's archive is not there: $(cat out.txt)"
    grep -q "$secret" out.txt err.txt && fail "a password was shown"
fi
echo "archive ($backend): all checks passed"
