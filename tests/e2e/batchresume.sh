#!/usr/bin/env bash
# A sharded picture run killed part-way (the whole process group, as a batch system cancels a
# job) and run again with --skip-existing: it draws only what is missing, and the shards end
# with exactly the files of a single run, byte for byte, and nothing else.
# Usage: batchresume.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
pid=
on_exit() { [ -n "$pid" ] && { kill -KILL -- -"$pid" || kill -KILL "$pid"; } 2>/dev/null; }
e2e_begin "$1" varnel-batch
export SOURCE_DATE_EPOCH=1600000000

"$tdrgen" --lines in/a --count 24 >/dev/null
"$tdrgen" --lines in/b --count 24 --seed 2 >/dev/null
rm in/*/labels.csv

"$exe" png --quiet -o single in
total=$(find single -type f | wc -l)
[ "$total" = 48 ] || fail "the single run wrote $total files"

# Shard 1 of 2, one job, killed once a few pictures are there.
setsid "$exe" png -j 1 --skip-existing -o out --shard 1/2 in 2>/dev/null &
pid=$!
for _ in $(seq 600); do
    [ "$(find out -name '*.png' 2>/dev/null | wc -l)" -ge 3 ] && break
    sleep 0.05
done
kill -KILL -- -"$pid"
wait "$pid" 2>/dev/null || true
pid=
before=$(find out -type f | wc -l)
[ "$before" -ge 3 ] || fail "the killed run wrote no pictures"
# The records of the shard, as the summary of the same shard lists them.
"$exe" summary --shard 1/2 in >shard1.csv
expected=$(($(wc -l <shard1.csv) - 1))
[ "$before" -lt "$expected" ] || fail "the run was done before it was killed ($before files)"

# What the killed run left is kept: no picture is drawn twice.
find out -type f -printf '%P %i\n' | sort >kept.txt
"$exe" png -j 2 --skip-existing --quiet -o out --shard 1/2 in
join kept.txt <(find out -type f -printf '%P %i\n' | sort) \
    | awk '$2 != $3 { print; bad = 1 } END { exit bad }' || fail "--skip-existing drew pictures again"
[ "$(find out -type f | wc -l)" = "$expected" ] || fail "shard 1 is not complete"
"$exe" png -j 2 --skip-existing --quiet -o out --shard 2/2 in
diff -r single out || fail "the resumed shards differ from a single run"

# The default jobs are the CPUs the process may use, not the machine's: under two CPUs no
# more than two workers draw at once.
if [ "$(nproc --all)" -gt 2 ]; then
    taskset -c 0-1 "$exe" png --quiet -o affinity in &
    pid=$!
    most=0
    while kill -0 "$pid" 2>/dev/null; do
        n=$(pgrep -P "$pid" | wc -l || true)
        [ "$n" -gt "$most" ] && most=$n
        sleep 0.02
    done
    wait "$pid"
    pid=
    [ "$most" -le 2 ] || fail "$most workers ran under an affinity of two CPUs"
fi
echo "batch resume: all checks passed (killed after $before of $expected, shard 1 of 2)"
