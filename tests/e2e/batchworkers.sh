#!/usr/bin/env bash
# The workers that draw the pictures: each draws record after record, and a picture is the
# same bytes whatever was drawn before it (all in order, in reverse order, split over three
# workers, each record alone in a worker of its own). A worker killed while it draws costs that one record, named; a
# new worker draws the rest.
# Usage: batchworkers.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/lib/e2e.sh
. "${BASH_SOURCE[0]%/*}/lib/e2e.sh"
pid=
on_exit() { [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; }
e2e_begin "$1" varnel-batch
export SOURCE_DATE_EPOCH=1600000000

# The sample set (marks, delays, coarse steps) and a few random lines.
"$tdrgen" --samples in >/dev/null
"$tdrgen" --lines in --count 2 >/dev/null
rm in/labels.csv
find in -name '*.tdr' | sort >list.txt
tr '\n' '\0' <list.txt >order.lst
sort -r list.txt | tr '\n' '\0' >reverse.lst
n=$(wc -l <list.txt)

for fmt in png report; do
    suffix=$fmt
    runs="reverse j3"
    [ "$fmt" = report ] && suffix=pdf
    timeout 120 "$exe" "$fmt" --quiet -j 1 --files-from order.lst -o "$fmt-order"
    timeout 120 "$exe" "$fmt" --quiet -j 1 --files-from reverse.lst -o "$fmt-reverse"
    timeout 120 "$exe" "$fmt" --quiet -j 3 --files-from reverse.lst -o "$fmt-j3"
    if [ "$fmt" = png ]; then
        runs="$runs alone"
        # As many workers as records: each is the first and only record its worker draws.
        timeout 120 "$exe" png --quiet -j "$n" --files-from order.lst -o png-alone
    fi
    while IFS= read -r record; do
        name=$(basename "$record" .tdr).$suffix
        for run in $runs; do
            if [ "$suffix" = pdf ]; then
                cmp <(LC_ALL=C sed -e 's/CreationDate ([^)]*)//' "$fmt-order/$name") \
                    <(LC_ALL=C sed -e 's/CreationDate ([^)]*)//' "$fmt-$run/$name") \
                    || fail "$fmt: $name differs between in order and $run"
            else
                cmp "$fmt-order/$name" "$fmt-$run/$name" \
                    || fail "$fmt: $name differs between in order and $run"
            fi
        done
    done <list.txt
done

# A run of copies, one worker, killed once a few pictures are there.
mkdir many
for i in $(seq 0 59); do cp in/splice_marked.tdr "many/r$i.tdr"; done
"$exe" png -j 1 -o killed many 2>killed.err &
pid=$!
worker=
for _ in $(seq 600); do
    if [ "$(find killed -name '*.png' 2>/dev/null | wc -l)" -ge 5 ]; then
        worker=$(pgrep -P "$pid" | head -1 || true)
        [ -n "$worker" ] && break
    fi
    sleep 0.05
done
[ -n "$worker" ] || fail "no worker to kill"
kill -KILL "$worker"
set +e
wait "$pid"
rc=$?
set -e
pid=
written=$(find killed -name '*.png' | wc -l)
lost=$(grep -c "the renderer stopped" killed.err || true)
[ "$rc" = 1 ] || [ "$lost" = 0 ] || fail "exit $rc with $lost records lost"
[ "$lost" -le 1 ] || fail "one killed worker cost $lost records: $(cat killed.err)"
both=0
if [ "$lost" = 1 ]; then
    # The lost one is named. A worker killed after its picture's rename but before it said so
    # leaves that picture whole: then it must be the same picture a fresh run draws.
    missing=$(grep "the renderer stopped" killed.err | sed -e 's/: the renderer stopped.*//')
    name=$(basename "$missing" .tdr)
    if [ -e "killed/$name.png" ]; then
        both=1
        timeout 60 "$exe" png --quiet -o lostref "$missing"
        cmp "killed/$name.png" "lostref/$name.png" || fail "$missing was reported lost and left a picture that differs"
    fi
fi
[ $((written + lost - both)) = 60 ] || fail "$written written and $lost lost of 60"
for i in 0 59; do
    timeout 60 "$exe" png --quiet -o ref "many/r$i.tdr"
    cmp "killed/r$i.png" "ref/r$i.png" || fail "r$i: the workers before and after the kill draw other bytes"
done

echo "batch workers: all checks passed ($n records; killed worker cost $lost of 60)"
