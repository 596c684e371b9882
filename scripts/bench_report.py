#!/usr/bin/env python3
"""Prints one table of every benchmark ratio against its goal.

Reads the JSON files Google Benchmark wrote into a folder (one per benchmark program) and the
"RESULT name value goal" lines of the whole-client scripts (scripts.txt in the same folder).
Each ratio is of the smallest CPU time over the repetitions of both sides: the compared code
runs on one thread, and on a loaded machine the wall-clock time also counts the waits for a
core; the smallest is the figure least disturbed by other work (the compared benchmarks ask
for five repetitions). The spread is how far the largest repetition of the measured side lies
above its smallest.
"""
import json
import os
import re
import sys

# (what, program, measured, reference, goal): measured / reference must not exceed goal.
RATIOS = [
    ("5-5-5 to 32-bit conversion / memcpy of the 32-bit frame", "present_bench",
     "BM_Convert555To8888", "BM_MemcpyFrame32", 2.0),
    ("transparent Draw / SDL colour key + RLE, 20 % opaque", "gfx_bench",
     "BM_DrawProfile/20", "BM_SdlRleProfile/20", 1.0),
    ("transparent Draw / SDL colour key + RLE, 41 % opaque", "gfx_bench",
     "BM_DrawProfile/41", "BM_SdlRleProfile/41", 1.0),
    ("transparent Draw / SDL colour key + RLE, 76 % opaque", "gfx_bench",
     "BM_DrawProfile/76", "BM_SdlRleProfile/76", 1.0),
    ("transparent Draw / SDL colour key + RLE, 95 % opaque", "gfx_bench",
     "BM_DrawProfile/95", "BM_SdlRleProfile/95", 1.0),
    ("busy frame / fair SDL reference (vector stamps)", "scene_bench",
     "BM_SceneBusyFrame", "BM_SdlGroundBodiesDarknessFair", 0.8),
    ("busy frame / SDL frame doing the same work, field-splitting tables", "scene_bench",
     "BM_SceneBusyFrame", "BM_SdlSameWorkFieldTables", 0.6),
    ("busy frame / SDL frame doing the same work, tables that do not split", "scene_bench",
     "BM_SceneBusyFrameGreyTables", "BM_SdlSameWorkGreyTables", 0.6),
    ("world frame (271 objects) / reference busy frame", "world_bench",
     "BM_WorldUpdateAndDraw", "BM_ReferenceBusyFrame", 0.8),
    ("world frame in the busy town / SDL frame doing the same work (kit sprites)",
     "town_frame_bench", "BM_TownWorldFrame", "BM_SdlTownWorldFrame", 0.5),
    ("receive a message at 3,000 objects / at 100", "receive_bench",
     "BM_ReceiveIntoManager/3000", "BM_ReceiveIntoManager/100", 2.0),
]

# (what, program, benchmark, counter, goal): a counter of one run against its goal; goal None
# shows the figure without one. A goal ("min", x) asks for at least x.
GS = "BM_GameServer/%d/iterations:1/real_time"
COUNTERS = [
    ("server, 200 players: % of a core", "server_bench", GS % 200, "cpu_percent", None),
    ("server, 200 players: probe round trip p99, ms", "server_bench", GS % 200, "probe_p99_ms",
     None),
    ("server, 1,000 players: % of a core", "server_bench", GS % 1000, "cpu_percent", 20.0),
    ("server, 1,000 players: probe round trip p50, ms", "server_bench", GS % 1000,
     "probe_p50_ms", None),
    ("server, 1,000 players: probe round trip p99, ms", "server_bench", GS % 1000,
     "probe_p99_ms", 10.0),
    ("server, 1,000 players: a step on another player's connection p99, ms", "server_bench",
     GS % 1000, "step_p99_ms", None),
    ("server, 1,000 players: resident KB per player", "server_bench", GS % 1000,
     "kb_per_player", None),
    ("server, 3,000 players: players served", "server_bench", GS % 3000, "players",
     ("min", 3000)),
    ("server, 3,000 players: % of a core", "server_bench", GS % 3000, "cpu_percent", None),
    ("server, 3,000 players: probe round trip p99, ms", "server_bench", GS % 3000,
     "probe_p99_ms", 50.0),
    ("server, 500 new accounts at once: s until all are in", "server_bench",
     "BM_MassLogOn/iterations:1/real_time", "all_in_s", 30.0),
    ("bare relay (reference), 200 players: % of a core", "server_bench",
     "BM_BareRelay/iterations:1/real_time", "cpu_percent", None),
]

SCRIPT_GOALS = {
    "client_cpu_percent": "client in the demo town, % of a core",
    "client_rss_mb": "client in the demo town, MB resident",
    "burst_cpu_percent": "client working off a burst, % of a core",
    "crowd0_cpu_percent": "client in the town, no players around, % of a core",
    "crowd20_cpu_percent": "client in the town, 20 players around, % of a core",
    "crowd50_cpu_percent": "client in the town, 50 players around, % of a core",
    "crowd50_rss_mb": "client in the town, 50 players around, MB resident",
}


UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def times(folder, program):
    path = os.path.join(folder, program + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        runs = json.load(f).get("benchmarks", [])
    out = {}
    for run in runs:
        if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
            continue
        # A repetition count asked for in the code shows in the name ("/repeats:5").
        name = re.sub(r"/repeats:\d+", "", run.get("run_name", run["name"]))
        out.setdefault(name, []).append(float(run["cpu_time"]) * UNITS[run.get("time_unit", "ns")])
    return out


def counters(folder, program):
    path = os.path.join(folder, program + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        runs = json.load(f).get("benchmarks", [])
    return {r.get("run_name", r["name"]): r for r in runs
            if r.get("run_type", "iteration") == "iteration" and not r.get("error_occurred")}


def main():
    folder = sys.argv[1]
    rows = []
    for what, program, measured, reference, goal in RATIOS:
        t = times(folder, program)
        if t is None or measured not in t or reference not in t:
            rows.append((what, "not measured", f"<= {goal:g}", "-"))
            continue
        ratio = min(t[measured]) / min(t[reference])
        spread = max(t[measured]) / min(t[measured]) - 1
        rows.append((what, f"{ratio:.2f} (spread {100 * spread:.0f} %)", f"<= {goal:g}",
                     "pass" if ratio <= goal else "FAIL"))
    for what, program, benchmark, counter, goal in COUNTERS:
        runs = counters(folder, program)
        run = runs.get(benchmark) if runs else None
        if run is None or counter not in run:
            rows.append((what, "not measured", "-", "-"))
            continue
        value = float(run[counter])
        if goal is None:
            rows.append((what, f"{value:.3g}", "-", ""))
        elif isinstance(goal, tuple):
            rows.append((what, f"{value:g}", f">= {goal[1]:g}",
                         "pass" if value >= goal[1] else "FAIL"))
        else:
            rows.append((what, f"{value:.3g}", f"<= {goal:g}", "pass" if value <= goal else "FAIL"))
    scripts = os.path.join(folder, "scripts.txt")
    seen = set()
    if os.path.exists(scripts):
        with open(scripts) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 4 and parts[0] == "RESULT" and parts[1] in SCRIPT_GOALS:
                    value = float(parts[2])
                    seen.add(parts[1])
                    # "-": a figure shown without a goal of its own.
                    if parts[3] == "-":
                        rows.append((SCRIPT_GOALS[parts[1]], f"{value:g}", "-", ""))
                        continue
                    goal = float(parts[3])
                    rows.append((SCRIPT_GOALS[parts[1]], f"{value:g}", f"<= {goal:g}",
                                 "pass" if value <= goal else "FAIL"))
    for key, what in SCRIPT_GOALS.items():
        if key not in seen:
            rows.append((what, "not measured", "-", "-"))
    widths = [max(len(r[i]) for r in rows + [("what", "measured", "goal", "")]) for i in range(4)]
    line = "  ".join("{:<%d}" % w for w in widths)
    print()
    print("== benchmark report")
    print(line.format("what", "measured", "goal", ""))
    for r in rows:
        print(line.format(*r))
    return 0


if __name__ == "__main__":
    sys.exit(main())
