#!/usr/bin/env python3
"""Mutation run of the game's own content: thousands of damaged scene and template files,
each played headless for a moment. Every run must either play (status 0) or refuse the
content with status 2 and a message naming the damaged file; anything else (a signal, a
sanitizer report, another status, a run that does not end) is a failure, and its input is
kept in the output folder.

    tests/fuzz/mutate_content.py --game build/asan/src/app/snapjaw --runs 3000
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def mutate(text, rng):
    """One damage of the kinds a hand edit, a bad merge or a torn copy makes."""
    kind = rng.randrange(11)
    data = bytearray(text.encode())
    pos = rng.randrange(len(data) + 1)
    numbers = [m.span() for m in re.finditer(rb"-?\d+(\.\d+)?([eE][-+]?\d+)?", data)]
    if kind == 0 and data:  # flip bytes
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] = rng.randrange(256)
    elif kind == 1:  # cut a piece out
        end = min(len(data), pos + rng.randint(1, 200))
        del data[pos:end]
    elif kind == 2:  # repeat a piece
        end = min(len(data), pos + rng.randint(1, 400))
        data[pos:pos] = data[pos:end]
    elif kind == 3 and numbers:  # a number no double holds, or an odd one
        a, b = rng.choice(numbers)
        data[a:b] = rng.choice([b"1e400", b"-1e999", b"1e-320", b"18446744073709551616",
                                b"-9223372036854775809", b"0", b"-1", b"2147483648", b"1e38"])
    elif kind == 4:  # deep nesting
        depth = rng.choice([200, 2000, 15000])
        data[pos:pos] = b"[" * depth + b"]" * depth
    elif kind == 5:  # deep children
        depth = rng.choice([100, 1000, 8000])
        data[pos:pos] = (b'{"name": "N", "children": [' * depth) + (b"]}" * depth)
    elif kind == 6:  # truncate
        del data[pos:]
    else:  # structural: change the parsed document
        try:
            doc = json.loads(text)
        except ValueError:
            return bytes(data)
        mutate_doc(doc, rng)
        return json.dumps(doc).encode()
    return bytes(data)


def nodes(doc):
    stack = [doc]
    while stack:
        v = stack.pop()
        yield v
        if isinstance(v, dict):
            stack.extend(v.values())
        elif isinstance(v, list):
            stack.extend(v)


def mutate_doc(doc, rng):
    records = [n for n in nodes(doc) if isinstance(n, dict)]
    lists = [n for n in nodes(doc) if isinstance(n, list)]
    comps = [n for n in records if isinstance(n.get("components"), list) and n["components"]]
    choice = rng.randrange(5)
    if choice == 0 and comps:  # the same component class twice
        obj = rng.choice(comps)
        obj["components"].append(json.loads(json.dumps(rng.choice(obj["components"]))))
    elif choice == 1 and records:  # a value of another kind
        r = rng.choice(records)
        if r:
            k = rng.choice(list(r))
            r[k] = rng.choice([None, True, 0, -1, 1e308, "", "Nowhere/Gone", [], {}, [1, 2], "@Missing"])
    elif choice == 2 and lists:  # a list grows or shrinks
        l = rng.choice(lists)
        if l and rng.random() < 0.5:
            l.pop(rng.randrange(len(l)))
        elif l:
            l.extend(json.loads(json.dumps(l[: rng.randint(1, len(l))])))
    elif choice == 3 and records:  # a key removed
        r = rng.choice(records)
        if r:
            r.pop(rng.choice(list(r)))
    elif records:  # a key renamed
        r = rng.choice(records)
        if r:
            k = rng.choice(list(r))
            r[k + "x"] = r.pop(k)


def scene_for(content, rel):
    """The scene to play: the damaged scene itself, or one that uses the damaged template."""
    with open(os.path.join(content, "build.json")) as f:
        scenes = json.load(f)["scenes"]
    name = os.path.splitext(os.path.basename(rel))[0]
    if rel.startswith("scenes/"):
        return name if name in scenes else scenes[0]
    for s in scenes:
        with open(os.path.join(content, "scenes", s + ".json")) as f:
            if '"' + name + '"' in f.read():
                return s
    return scenes[0]


def one_run(args, index, rel, original, scene):
    rng = random.Random(args.seed * 1000003 + index)
    with tempfile.TemporaryDirectory(prefix="sj_mutate_") as tmp:
        content = os.path.join(tmp, "content")
        shutil.copytree(args.content, content, symlinks=True)
        damaged = mutate(original, rng)
        with open(os.path.join(content, rel), "wb") as f:
            f.write(damaged)
        cmd = [args.game, "--headless", "--content", content, "--data-dir", os.path.join(tmp, "data"),
               "--scene", scene, "--seconds", str(args.seconds)]
        try:
            p = subprocess.run(cmd, capture_output=True, timeout=args.timeout)
            status, err = p.returncode, p.stderr.decode(errors="replace")
        except subprocess.TimeoutExpired:
            status, err = "hang", ""
        outcome = "ran" if status == 0 else "refused" if status == 2 else "hang" if status == "hang" else "crash"
        if outcome == "refused" and rel not in err and "unknown scene" not in err:
            outcome = "unnamed"  # refused without naming the file
        if outcome in ("crash", "hang", "unnamed"):
            keep = os.path.join(args.out, "%05d_%s_%s" % (index, outcome, rel.replace("/", "_")))
            with open(keep, "wb") as f:
                f.write(damaged)
            with open(keep + ".log", "w") as f:
                f.write("status %s\n%s\n%s" % (status, " ".join(cmd), err[-4000:]))
        return outcome


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--runs", type=int, default=3000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seconds", type=float, default=0.1)
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "sj_mutation_failures"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    files = sorted("scenes/" + f for f in os.listdir(os.path.join(args.content, "scenes")) if f.endswith(".json"))
    files += sorted("templates/" + f for f in os.listdir(os.path.join(args.content, "templates")) if f.endswith(".json"))
    originals = {rel: open(os.path.join(args.content, rel)).read() for rel in files}
    scenes = {rel: scene_for(args.content, rel) for rel in files}
    counts = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = []
        for i in range(args.runs):
            rel = files[i % len(files)]
            jobs.append(pool.submit(one_run, args, i, rel, originals[rel], scenes[rel]))
        for j in concurrent.futures.as_completed(jobs):
            o = j.result()
            counts[o] = counts.get(o, 0) + 1
    print(" ".join("%s=%d" % kv for kv in sorted(counts.items())), "of", args.runs, "runs")
    bad = sum(counts.get(k, 0) for k in ("crash", "hang", "unnamed"))
    if bad:
        print("failing inputs kept in", args.out)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
