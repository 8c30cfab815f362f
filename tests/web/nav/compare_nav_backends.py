#!/usr/bin/env python3
"""Compares the navigation dumps of the native and the web build.

Both builds run the same Detour code on the same meshes with IEEE single floats, so the
answers must be the same bit for bit: any difference fails. To help find what moved, the
report names the first differing line and the largest difference of any float.
"""
import sys


def as_float(token):
    try:
        return float.fromhex(token) if "0x" in token else None
    except ValueError:
        return None


def main(native_path, web_path):
    with open(native_path) as f:
        native = f.read().splitlines()
    with open(web_path) as f:
        web = f.read().splitlines()
    if not native:
        print("compare: the native dump is empty")
        return 1
    sections = sum(1 for line in native if line.startswith("mesh "))
    differing = []
    worst = 0.0
    for i, (a, b) in enumerate(zip(native, web)):
        if a == b:
            continue
        differing.append(i)
        for x, y in zip(a.split(), b.split()):
            fx, fy = as_float(x), as_float(y)
            if fx is not None and fy is not None:
                worst = max(worst, abs(fx - fy))
    if len(native) != len(web):
        print(f"compare: {len(native)} native lines, {len(web)} web lines")
    if differing or len(native) != len(web):
        if differing:
            first = differing[0]
            print(f"compare: {len(differing)} of {len(native)} lines differ; largest float difference {worst:g}")
            print(f"first at line {first + 1}:\n  native: {native[first]}\n  web:    {web[first]}")
        return 1
    print(f"compare: {len(native)} lines over {sections} meshes, identical bit for bit")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: compare_nav_backends.py NATIVE_DUMP WEB_DUMP", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
