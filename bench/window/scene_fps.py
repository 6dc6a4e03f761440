#!/usr/bin/env python3
"""Frame rates of the game's own scenes in the window, and the time from
process start to a menu that takes clicks.

Each run starts `kitten` in a window on a private Xvfb display (Mesa's
software renderer), with the frame cap off, in one scene at one quality
level, and reads the frame rate Mesa itself counts (GALLIUM_HUD's dump, so
any build of the game can be measured the same way). The quality level is
the saved one (`--saved qualityLevel=N`); so that builds which apply it only
from the menu's picker measure the same thing, every home level in the copy
of the assets the runs use holds a picker of its own.

The menu is clickable from the first frame in which its components start:
Privacy, on the menu's notice, writes its line to the log in that frame. The
time from launching the process to that line is the start-up figure.

Several builds given with --kitten are run in turn, alternating, so a busy
machine slows them alike. Results are printed as a table and, with --json,
written as JSON; --check FILE compares them with the floors in FILE and
exits 1 when a scene falls below its floor (frames a second) or above its
ceiling (processor milliseconds a frame, which a busy machine shakes less).
"""

import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

QUALITY_NAMES = ["1", "2", "3"]


def start_xvfb():
    """A private display: Xvfb picks a free number and writes it to a pipe."""
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            proc.kill()
            sys.exit("scene_fps: Xvfb did not start")
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def assets_with_pickers(source, target):
    """A copy of the assets whose home levels each hold a quality picker."""
    shutil.copytree(source, target)
    for scene in sorted((target / "scenes").glob("home*.json")):
        doc = json.loads(scene.read_text())
        doc["objects"].append({"id": "bench_quality", "name": "BenchQuality",
                               "components": [{"type": "graphic"}]})
        scene.write_text(json.dumps(doc))
    return target


def environment(display, cores, hud_dir):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
    if cores != "all":
        env["LP_NUM_THREADS"] = str(len(cores.split(",")))
    if hud_dir:
        env.update(GALLIUM_HUD="fps", GALLIUM_HUD_DUMP_DIR=str(hud_dir), GALLIUM_HUD_PERIOD="0.5",
                   GALLIUM_HUD_VISIBLE="false")
    return env


def command(kitten, cores):
    return ([] if cores == "all" else ["taskset", "-c", cores]) + [str(kitten)]


def measure_fps(kitten, assets, data, display, cores, scene, quality, seconds, warmup):
    """The median of Mesa's half-second frame-rate samples after the warm-up.
    A run whose window did not open (a display too busy to answer) is run again."""
    for _ in range(3):
        measured = measure_fps_once(kitten, assets, data, display, cores, scene, quality, seconds, warmup)
        if measured is not None:
            return measured
    return 0.0, 0.0


def measure_fps_once(kitten, assets, data, display, cores, scene, quality, seconds, warmup):
    with tempfile.TemporaryDirectory() as hud:
        args = command(kitten, cores) + ["--assets", str(assets), "--data-dir", str(data), "--lang", "en",
                                         "--seed", "1", "--no-touch", "--set", "window.frameCap=0",
                                         "--saved", f"qualityLevel={quality}", "--seconds", str(seconds)]
        if scene != "boot":
            args += ["--scene", scene]
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(args, env=environment(display, cores, hud), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=seconds * 20 + 60, check=False)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        dump = Path(hud) / "fps"
        samples = [float(x) for x in dump.read_text().split()] if dump.exists() else []
    if not samples:
        return None
    skip = int(warmup / 0.5)
    steady = samples[skip:] if len(samples) > skip else samples
    # Processor time a frame over the whole run (start-up included): less
    # shaken than the frame rate by other work on a shared machine.
    cpu = (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)
    frames = sum(samples) * 0.5
    return statistics.median(steady), 1000 * cpu / max(frames, 1)


def measure_start(kitten, assets, data, display, cores):
    """Seconds from launching the process to the menu's first clickable frame."""
    for _ in range(3):
        t = measure_start_once(kitten, assets, data, display, cores)
        if t is not None:
            return t
    return None


def measure_start_once(kitten, assets, data, display, cores):
    args = command(kitten, cores) + ["--assets", str(assets), "--data-dir", str(data), "--lang", "en", "--seed", "1",
                                     "--no-touch", "--seconds", "4"]
    launched = time.monotonic()
    proc = subprocess.Popen(args, env=environment(display, cores, None), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, bufsize=1)
    clickable = None
    for line in proc.stderr:
        if clickable is None and line.rstrip().endswith(("True", "False")):
            clickable = time.monotonic() - launched
    proc.wait(timeout=60)
    return clickable


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kitten", action="append", required=True, help="NAME=PATH of a kitten program (repeatable)")
    ap.add_argument("--scenes", default="menu,home1,home4,home6,home9")
    ap.add_argument("--qualities", default="0,1,2", help="quality level indices")
    ap.add_argument("--cores", action="append", help="'all' or a taskset list such as 2,3 (repeatable; default 2,3)")
    ap.add_argument("--repeats", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=6)
    ap.add_argument("--warmup", type=float, default=2)
    ap.add_argument("--start-repeats", type=int, default=3, help="runs of the start-up figure per build (0: none)")
    ap.add_argument("--json", help="write every sample here")
    ap.add_argument("--check", help="floors to compare with (JSON: {\"cores\": {scene: {quality: fps}}})")
    opts = ap.parse_args()
    cores_list = opts.cores or ["2,3"]

    builds = []
    for given in opts.kitten:
        name, _, path = given.partition("=")
        kitten = Path(path).resolve()
        if not kitten.exists():
            sys.exit(f"scene_fps: no program at {kitten}")
        builds.append((name, kitten))

    work = Path(tempfile.mkdtemp(prefix="kitten-scene-fps-"))
    xvfb, display = start_xvfb()
    results = {"fps": {}, "start": {}}
    try:
        assets = {}
        for name, kitten in builds:
            # A build's assets sit in its source tree, four levels above build/release/src/main/kitten.
            source = kitten.parents[4] / "assets"
            assets[name] = assets_with_pickers(source, work / f"assets-{name}")
        for rep in range(opts.repeats):
            for cores in cores_list:
                for scene in opts.scenes.split(","):
                    for q in [int(x) for x in opts.qualities.split(",")]:
                        for name, kitten in builds:
                            data = work / f"data-{name}"
                            shutil.rmtree(data, ignore_errors=True)
                            data.mkdir()
                            fps, cpu = measure_fps(kitten, assets[name], data, display, cores, scene, q,
                                                   opts.seconds, opts.warmup)
                            key = f"{cores}|{scene}|{QUALITY_NAMES[q]}"
                            results["fps"].setdefault(name, {}).setdefault(key, []).append(fps)
                            results.setdefault("cpu", {}).setdefault(name, {}).setdefault(key, []).append(cpu)
                            print(f"[{rep + 1}/{opts.repeats}] {name:8} cores {cores:4} {scene:6} quality "
                                  f"\"{QUALITY_NAMES[q]}\": {fps:6.1f} fps, {cpu:6.1f} ms processor a frame",
                                  flush=True)
        for rep in range(opts.start_repeats):
            for cores in cores_list:
                for name, kitten in builds:
                    data = work / f"data-{name}"
                    shutil.rmtree(data, ignore_errors=True)
                    data.mkdir()
                    t = measure_start(kitten, assets[name], data, display, cores)
                    results["start"].setdefault(name, {}).setdefault(cores, []).append(t)
                    print(f"[{rep + 1}/{opts.start_repeats}] {name:8} cores {cores:4} start to a clickable menu: "
                          f"{t if t is None else round(t, 3)} s", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    print()
    names = [n for n, _ in builds]
    keys = list(next(iter(results["fps"].values())).keys()) if results["fps"] else []
    print("| cores | scene | quality | " + " | ".join(f"{n} fps (median; min-max)" for n in names) + " | " +
          " | ".join(f"{n} ms processor a frame" for n in names) + " |")
    print("|---|---|---|" + "---|" * (2 * len(names)))
    for key in keys:
        cores, scene, q = key.split("|")
        cells = []
        for n in names:
            v = results["fps"][n][key]
            cells.append(f"{statistics.median(v):.1f} ({min(v):.0f}-{max(v):.0f})")
        for n in names:
            cells.append(f"{statistics.median(results['cpu'][n][key]):.0f}")
        print(f"| {cores} | {scene} | \"{q}\" | " + " | ".join(cells) + " |")
    for n in names:
        for cores, v in results["start"].get(n, {}).items():
            ok = [x for x in v if x is not None]
            if ok:
                print(f"{n}: start to a clickable menu on cores {cores}: median {statistics.median(ok):.3f} s "
                      f"({min(ok):.3f}-{max(ok):.3f}, {len(ok)} runs)")
    if opts.json:
        Path(opts.json).write_text(json.dumps(results, indent=1))

    if opts.check:
        floors = json.loads(Path(opts.check).read_text())
        failed = []
        for n in names:
            for key, v in results["fps"][n].items():
                cores, scene, q = key.split("|")
                floor = floors.get("fps", {}).get(cores, {}).get(scene, {}).get(q)
                if floor is not None and statistics.median(v) < floor:
                    failed.append(f"{n}: {scene} at quality \"{q}\" on cores {cores}: "
                                  f"{statistics.median(v):.1f} fps, floor {floor}")
                ceiling = floors.get("cpu", {}).get(cores, {}).get(scene, {}).get(q)
                cpu = statistics.median(results["cpu"][n][key])
                if ceiling is not None and cpu > ceiling:
                    failed.append(f"{n}: {scene} at quality \"{q}\" on cores {cores}: "
                                  f"{cpu:.0f} ms processor a frame, ceiling {ceiling}")
            limit = floors.get("start")
            for cores, v in results["start"].get(n, {}).items():
                ok = [x for x in v if x is not None]
                if limit is not None and (not ok or statistics.median(ok) > limit):
                    failed.append(f"{n}: start to a clickable menu on cores {cores}: "
                                  f"{statistics.median(ok) if ok else 'never'} s, limit {limit} s")
        for f in failed:
            print("BELOW FLOOR: " + f)
        return 1 if failed else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
