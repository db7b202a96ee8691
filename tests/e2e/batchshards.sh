#!/usr/bin/env bash
# One archive split over runs with existing tools: `summary` as four shards under GNU parallel
# gives, once merged, the rows of a single run; a shard lost is redone alone; lists of names
# from `find -print0` (spaces, line breaks) give the records a walk gives; and a log without a
# terminal shows the progress.
# Usage: batchshards.sh BUILD_DIR
set -euo pipefail
command -v parallel >/dev/null || { echo "GNU parallel is missing: run scripts/setup" >&2; exit 1; }
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
e2e_begin "$1" varnel-batch

# The archive: two folders of generated lines and one refused record.
"$tdrgen" --lines in/a --count 60 >/dev/null
"$tdrgen" --lines in/b/c --count 40 --seed 2 >/dev/null
: >in/b/empty.tdr

# The CSV rows of a table as a sorted list, the header first: line breaks inside quoted
# fields kept within their row.
rows() {
    python3 - "$1" <<'PY'
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    table = list(csv.reader(f))
print(repr(table[0]))
for row in sorted(table[1:]):
    print(repr(row))
PY
}

set +e
"$exe" summary -o single.csv in 2>/dev/null
rc=$?
parallel --will-cite "$exe" summary --quiet -o "$work/shard.csv" --shard {}/4 in ::: 1 2 3 4 \
    2>parallel.err
prc=$?
set -e
[ "$rc" = 1 ] || fail "the single run exited $rc, not 1 (one record is refused)"
# GNU parallel's status is the number of jobs that failed: the one shard with the refusal.
[ "$prc" = 1 ] || fail "parallel exited $prc, not 1: $(cat parallel.err)"
[ -e shard.csv ] && fail "a shard wrote the merged table itself"
for k in 1 2 3 4; do
    [ -s "shard.csv.part-$k-of-4" ] || fail "shard $k wrote no part"
done
"$exe" merge shard.csv || fail "merge failed"
cmp <(rows single.csv) <(rows shard.csv) || fail "the merged shards differ from a single run"
head -n 1 shard.csv | cmp - <(head -n 1 single.csv) || fail "merged header differs"
[ "$(grep -c '^path,' shard.csv)" = 1 ] || fail "the header is not written once"

# A part lost (a node died): the rerun with --skip-existing redoes that shard alone.
declare -A inode
for k in 1 2 4; do inode[$k]=$(stat -c %i "shard.csv.part-$k-of-4"); done
rm shard.csv.part-3-of-4 shard.csv
set +e
"$exe" merge shard.csv 2>merge.err
mrc=$?
set -e
[ "$mrc" = 1 ] && grep -q "shard.csv.part-3-of-4 is missing" merge.err \
    || fail "merge with a part missing exited $mrc: $(cat merge.err)"
[ -e shard.csv ] && fail "merge wrote a table with a part missing"
parallel --will-cite "$exe" summary --quiet --skip-existing -o "$work/shard.csv" --shard {}/4 in \
    ::: 1 2 3 4 2>/dev/null || true
for k in 1 2 4; do
    [ "$(stat -c %i "shard.csv.part-$k-of-4")" = "${inode[$k]}" ] || fail "part $k written again"
done
"$exe" merge shard.csv || fail "merge after the rerun failed"
cmp <(rows single.csv) <(rows shard.csv) || fail "the resumed shards differ from a single run"

# Parts of another split beside them are not mixed in.
cp shard.csv.part-1-of-4 shard.csv.part-1-of-3
set +e
"$exe" merge shard.csv 2>merge.err
mrc=$?
set -e
[ "$mrc" = 1 ] && grep -q "splits into 3, 4 shards" merge.err \
    || fail "merge of mixed splits exited $mrc: $(cat merge.err)"
rm shard.csv.part-1-of-3

# Usage errors.
for args in "--shard 0/4" "--shard 5/4" "--shard 1/0" "--shard x" "--shard 1/4/2" \
    "--files-from nowhere.list"; do
    set +e
    # shellcheck disable=SC2086
    "$exe" summary $args in >/dev/null 2>err.txt
    rc=$?
    set -e
    [ "$rc" = 2 ] && grep -q usage err.txt || fail "\"summary $args\" exited $rc, not 2"
done
set +e
"$exe" merge >/dev/null 2>&1
rc=$?
set -e
[ "$rc" = 2 ] || fail "merge without a table exited $rc, not 2"

# Names with spaces and line breaks, listed by find: the same records as the walk, whole or
# split into shards.
mkdir names
cp in/a/line00000.tdr "names/with space.tdr"
cp in/a/line00001.tdr "names/line
break.tdr"
cp in/a/line00002.tdr "names/ leading and trailing .tdr"
"$exe" summary -o walked.csv names
find names -name '*.tdr' -print0 | "$exe" summary --files-from - >listed.csv
cmp <(rows walked.csv) <(rows listed.csv) || fail "--files-from - differs from the walk"
find names in/a -name '*.tdr' -print0 >list
"$exe" summary -o both.csv names in/a
for k in 1 2 3; do
    "$exe" summary --files-from list --shard $k/3 -o listed.csv
done
"$exe" merge listed.csv
cmp <(rows both.csv) <(rows listed.csv) || fail "listed shards differ from the walk"
# The list and PATHs together.
find names -name '*.tdr' -print0 | "$exe" summary --files-from - in/a >mixed.csv
cmp <(rows both.csv) <(rows mixed.csv) || fail "a list with PATHs differs from the walk"

# Without a terminal, the progress every ten seconds: a run held up by a reader that does not
# read yet (its table is more than a pipe holds) must report before it is done, with the total
# counted beside the work.
find in -name '*.tdr' -print0 >in.list
for _ in $(seq 10); do cat in.list; done >in10.list
mkfifo held
set +e
"$exe" summary --files-from in10.list >held 2>progress.log &
pid=$!
exec 3<held # the writer opens; nothing is read until the line appears
for _ in $(seq 300); do
    grep -q "files/s" progress.log && break
    sleep 0.1
done
wc -c <&3 >held.size
exec 3<&-
wait "$pid"
set -e
[ "$(cat held.size)" -gt 200000 ] || fail "the held run wrote only $(cat held.size) bytes"
grep -Eq '^varnel-batch: [0-9]+/1010 files, [0-9.]+ files/s$' progress.log \
    || fail "no progress line in the log: $(cat progress.log)"
echo "batch shards: all checks passed"
