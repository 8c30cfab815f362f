#!/usr/bin/env python3
"""Start-up figures of the game, for one build or two side by side (an older build and the
current one, run in turn so both meet the same machine load):

  - first frame: milliseconds from launch to the first frame shown in a 1280x720 window
    (timed by bench/first_frame_probe.c, preloaded; the program ends at that frame), with
    a fresh data folder ("cold": nothing kept from an earlier run) and with the folder of
    the run before ("warm");
  - peak memory: the largest resident size of a window run of a few seconds;
  - start-up as the build list grows: a headless start of the main menu with N copies of
    the largest scene added to a copy of the content folder's build list.

Scenes: the objective flow's main menu, the largest gameplay level (mode 0, level 14) and a
kill-target level (both gameplay scenes hold all their levels, only one of them playing).
Needs a display (run it under xvfb-run) and a release build with the probe:

  xvfb-run -a -s "-screen 0 1280x720x24" bench/startup.py \\
      --probe build/release/bench/libfirst_frame_probe.so \\
      --program new=build/release/src/app/snapjaw [--program old=OTHER/snapjaw] [--runs 5]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(os.path.dirname(HERE), "content")

SCENES = [
    ("main menu", "Pl_mainmenu", {"ConsentAd": 1}),
    ("Mode0Gameplay level 14", "Mode0Gameplay", {"Mode": 0, "Level": 14, "ConsentAd": 1}),
    ("gameplay level 10", "gameplay", {"levelselected": 10, "level": 10, "ConsentAd": 1}),
]


def run(program, args, data, env_extra=None, timeout=120):
    """Runs the program; returns (wall seconds, stderr text)."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.update(env_extra or {})
    start = time.perf_counter_ns()
    env["SJ_PROBE_T0_NS"] = str(time.time_ns())  # the probe's clock: wall time
    proc = subprocess.Popen([program] + args + ["--data-dir", data], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, err = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise
    wall = (time.perf_counter_ns() - start) / 1e9
    return wall, err.decode(errors="replace")


def peak_run(program, args, data):
    """A window run whose peak resident size is measured with wait4."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execve(program, [program] + args + ["--data-dir", data], env)
    _, status, usage = os.wait4(pid, 0)
    return usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def fresh_data(keys):
    d = tempfile.mkdtemp(prefix="sj_startup_")
    with open(os.path.join(d, "saved-keys.json"), "w") as f:
        json.dump(keys, f)
    return d


def first_frame(program, probe, scene, data):
    args = ["--content", CONTENT, "--scene", scene, "--size", "1280x720"]
    _, err = run(program, args, data, {"LD_PRELOAD": probe, "SJ_PROBE_EXIT": "1"})
    for line in err.splitlines():
        if line.startswith("first-frame-ms "):
            return float(line.split()[1])
    raise RuntimeError(f"{program} --scene {scene}: no frame shown:\n{err}")


def content_with_copies(copies):
    """A copy of the content folder whose build list ends with `copies` copies of its
    largest scene, under names of their own."""
    d = tempfile.mkdtemp(prefix="sj_content_")
    shutil.copytree(CONTENT, d, dirs_exist_ok=True)
    scenes = os.path.join(d, "scenes")
    largest = max(os.listdir(scenes), key=lambda n: os.path.getsize(os.path.join(scenes, n)))
    with open(os.path.join(d, "build.json")) as f:
        build = json.load(f)
    for i in range(copies):
        name = f"Copy{i}"
        shutil.copyfile(os.path.join(scenes, largest), os.path.join(scenes, name + ".json"))
        build["scenes"].append(name)
    with open(os.path.join(d, "build.json"), "w") as f:
        json.dump(build, f)
    size = sum(os.path.getsize(os.path.join(scenes, n)) for n in os.listdir(scenes))
    return d, size


def headless_start(program, content, data):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    start = time.perf_counter_ns()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execve(program, [program, "--headless", "--content", content, "--scene", "Pl_mainmenu",
                            "--seconds", "0", "--data-dir", data], env)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{program}: headless start failed with {content}")
    return (time.perf_counter_ns() - start) / 1e6, usage.ru_maxrss


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", action="append", required=True, help="LABEL=PATH of a snapjaw build")
    ap.add_argument("--probe", required=True, help="the built first_frame_probe module")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=4, help="length of the peak-memory runs")
    ap.add_argument("--copies", default="0,16,64,128", help="scene copies added to the build list")
    a = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("startup.py: needs a display; run it under xvfb-run")
    programs = [p.split("=", 1) for p in a.program]
    probe = os.path.abspath(a.probe)

    print(f"first frame after launch in a 1280x720 window, ms (median of {a.runs}; target under 300)")
    for label, scene, keys in SCENES:
        cold = {name: [] for name, _ in programs}
        warm = {name: [] for name, _ in programs}
        for _ in range(a.runs):
            for name, program in programs:  # in turn, so both meet the same load
                data = fresh_data(keys)
                cold[name].append(first_frame(program, probe, scene, data))
                warm[name].append(first_frame(program, probe, scene, data))
                shutil.rmtree(data)
        for name, _ in programs:
            print(f"  {label:24s} {name:8s} cold {median(cold[name]):7.1f}   warm {median(warm[name]):7.1f}")

    print(f"\npeak memory of a {a.seconds:g} s window run, MB (median of {a.runs}; target under 150)")
    for label, scene, keys in SCENES:
        peaks = {name: [] for name, _ in programs}
        for _ in range(a.runs):
            for name, program in programs:
                data = fresh_data(keys)
                first_frame(program, probe, scene, data)  # warm the data folder
                kb, code = peak_run(program, ["--content", CONTENT, "--scene", scene, "--size", "1280x720",
                                              "--seconds", str(a.seconds)], data)
                shutil.rmtree(data)
                if code != 0:
                    raise RuntimeError(f"{program} --scene {scene}: status {code}")
                peaks[name].append(kb / 1024)
        for name, _ in programs:
            print(f"  {label:24s} {name:8s} {median(peaks[name]):7.1f}")

    print(f"\nheadless start of the main menu as the build list grows (median of {a.runs})")
    for copies in [int(c) for c in a.copies.split(",")]:
        content, size = content_with_copies(copies)
        for name, program in programs:
            times, peaks = [], []
            for _ in range(a.runs):
                data = fresh_data({"ConsentAd": 1})
                headless_start(program, content, data)  # the art cache of this folder
                ms, kb = headless_start(program, content, data)
                shutil.rmtree(data)
                times.append(ms)
                peaks.append(kb / 1024)
            print(f"  {copies:4d} copies ({size / 1e6:5.1f} MB of scenes) {name:8s} "
                  f"{median(times):7.1f} ms {median(peaks):7.1f} MB")
        shutil.rmtree(content)


if __name__ == "__main__":
    main()
