#!/usr/bin/env python3
"""Scores varnel-batch events against the labels tdrgen wrote beside its traces.

score_events.py traces LABELS.csv EVENTS.csv [--prefix DIR]
score_events.py pairs PAIRS.csv EVENTS_DIR   (one events CSV per pair, named after its trace)

A label is found when a detected event of the same file has its leading edge within the
tolerance of the label's (the larger of 3 samples and the reflected pulse's width); each
detection is matched at most once, a merged one may stand for every label it covers. What no
label claims is a false event.
"""
import csv
import math
import os
import sys


def tolerance(width):
    return max(3.0, float(width))


def read_events(path, prefix=""):
    by = {}
    with open(path, newline="", encoding="utf-8") as f:
        rows = csv.DictReader(f)
        for r in rows:
            name = r["path"]
            if prefix and name.startswith(prefix):
                name = name[len(prefix):]
            by.setdefault(name, []).append(r)
    return by


def match(labels, found):
    """Labels and detections of one file: (pairs of (label, detection)), unmatched detections."""
    cand = []
    for li, l in enumerate(labels):
        for di, d in enumerate(found):
            err = abs(float(d["sample"]) - float(l["sample"]))
            if err <= tolerance(l["width"]):
                cand.append((err, li, di))
    cand.sort()
    used_l, used_d, pairs = set(), set(), []
    for err, li, di in cand:
        if li in used_l:
            continue
        merged = found[di].get("merged") == "1"
        if di in used_d and not merged:
            continue
        used_l.add(li)
        used_d.add(di)
        pairs.append((labels[li], found[di]))
    unmatched = [d for di, d in enumerate(found) if di not in used_d]
    return pairs, unmatched


def pct(values, q):
    if not values:
        return float("nan")
    v = sorted(values)
    k = (len(v) - 1) * q
    lo, hi = math.floor(k), math.ceil(k)
    return v[lo] + (v[hi] - v[lo]) * (k - lo)


def traces(labels_path, events_path, prefix):
    labels = {}
    files = set()
    with open(labels_path, newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            labels.setdefault(r["path"], []).append(r)
    folder = os.path.dirname(labels_path)
    for name in os.listdir(folder):
        if name.lower().endswith(".tdr"):
            files.add(name)
    found = read_events(events_path, prefix)
    bands = {"high": [0, 0], "mid": [0, 0], "low": [0, 0]}
    false = 0
    edge = []
    polarity = [0, 0]
    for name in sorted(files):
        ls = labels.get(name, [])
        ds = found.get(name, [])
        pairs, unmatched = match(ls, ds)
        false += len(unmatched)
        hit = {id(l) for l, _ in pairs}
        for l in ls:
            snr = float(l["snr_db"])
            band = "high" if snr >= 20 else "mid" if snr >= 12 else "low"
            bands[band][1] += 1
            if id(l) in hit:
                bands[band][0] += 1
        for l, d in pairs:
            polarity[1] += 1
            polarity[0] += d["kind"] == l["kind"]
            if float(l["snr_db"]) >= 20 and d.get("merged") != "1":
                edge.append(abs(float(d["sample"]) - float(l["sample"])))
    n = len(files)
    rate = lambda b: 100.0 * b[0] / b[1] if b[1] else float("nan")
    print(f"traces {n}, labelled events {sum(b[1] for b in bands.values())}")
    print(f"found at >= 20 dB      {rate(bands['high']):6.2f} %  ({bands['high'][0]}/{bands['high'][1]})   goal >= 99 %")
    print(f"found at 12 .. 20 dB   {rate(bands['mid']):6.2f} %  ({bands['mid'][0]}/{bands['mid'][1]})   goal >= 90 %")
    print(f"found below 12 dB      {rate(bands['low']):6.2f} %  ({bands['low'][0]}/{bands['low'][1]})")
    print(f"false events per trace {false / max(n, 1):6.3f}    ({false})   goal <= 0.05")
    print(f"edge error >= 20 dB    median {pct(edge, 0.5):.3f}, p95 {pct(edge, 0.95):.3f} samples"
          f"   goals <= 0.5, <= 1.5")
    print(f"polarity right         {100.0 * polarity[0] / max(polarity[1], 1):6.2f} %  goal >= 99 %")
    ok = (rate(bands["high"]) >= 99 and rate(bands["mid"]) >= 90 and false / max(n, 1) <= 0.05
          and pct(edge, 0.5) <= 0.5 and pct(edge, 0.95) <= 1.5
          and polarity[0] >= 0.99 * polarity[1])
    return ok


def pairs(labels_path, events_dir):
    found_ok = 0
    clean = 0
    n = 0
    with open(labels_path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    for l in rows:
        n += 1
        path = os.path.join(events_dir, l["path"] + ".csv")
        ds = []
        with open(path, newline="", encoding="utf-8") as f:
            ds = list(csv.DictReader(f))
        pairs_, unmatched = match([l], ds)
        if pairs_ and pairs_[0][1]["kind"] == l["kind"]:
            found_ok += 1
        if not unmatched:
            clean += 1
    print(f"reference pairs {n}")
    print(f"new fault found        {100.0 * found_ok / max(n, 1):6.2f} %   goal >= 95 %")
    print(f"nothing else reported  {100.0 * clean / max(n, 1):6.2f} %   goal >= 95 %")
    return found_ok >= 0.95 * n and clean >= 0.95 * n


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "traces":
        prefix = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--prefix" else ""
        sys.exit(0 if traces(sys.argv[2], sys.argv[3], prefix) else 1)
    if len(sys.argv) == 4 and sys.argv[1] == "pairs":
        sys.exit(0 if pairs(sys.argv[2], sys.argv[3]) else 1)
    print(__doc__, file=sys.stderr)
    sys.exit(2)
