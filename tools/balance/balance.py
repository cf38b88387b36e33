#!/usr/bin/python3
"""Balance plots for designers: the headless bot plays many seeds at several skills, and the runs'
distances, scores, coins, fatal obstacles and end points are plotted per skill.

Usage: tools/balance/balance.py [--bin build/release/bin/trilane] [--skills 0.5 0.8 0.95]
                                [--seeds 50] [--frames 36000] [--jobs 3] [--out build/balance]

Each session is `trilane --headless --autoplay --runs 1 --seed S --bot-skill K` in a new data
folder, so every run starts from a new player. A run the frame limit cuts short counts as one that
ended there ("frames"). Writes balance.png, balance.svg, summary.txt and runs.json into --out.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def play(binary, seed, skill, frames):
    with tempfile.TemporaryDirectory(prefix="trilane-balance-") as data:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        cmd = [binary, "--headless", "--autoplay", "--runs", "1", "--seed", str(seed), "--bot-skill", str(skill),
               "--frames", str(frames), "--data-dir", data, "--report", "-"]
        done = subprocess.run(cmd, env=env, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"balance: {' '.join(cmd)} failed ({done.returncode}):\n{done.stderr[-2000:]}")
    runs = json.loads(done.stdout)["runs"]
    if not runs:
        sys.exit(f"balance: seed {seed} at skill {skill} played no run")
    run = runs[0]
    return {"seed": seed, "skill": skill, "distance": run["distance"], "score": run["score"], "coins": run["coins"],
            "hits": run["hits"], "endedBy": run["endedBy"], "obstacle": run["obstacleType"] or run["endedBy"]}


def survival(distances):
    """Points of the share of runs still going at each distance."""
    xs = sorted(distances)
    n = len(xs)
    return [0.0] + xs, [1.0] + [1.0 - (i + 1) / n for i in range(n)]


def plot(results, skills, out):
    by_skill = {k: [r for r in results if r["skill"] == k] for k in skills}
    labels = [f"skill {k}" for k in skills]
    fig, axes = plt.subplots(2, 3, figsize=(15, 9))
    for ax, field, unit in zip(axes[0], ("distance", "score", "coins"), ("m", "points", "coins")):
        ax.violinplot([[r[field] for r in by_skill[k]] for k in skills], showmedians=True)
        ax.set_xticks(range(1, len(skills) + 1), labels)
        ax.set_title(f"{field} per run")
        ax.set_ylabel(unit)
        ax.grid(axis="y", alpha=0.3)
    kinds = sorted({r["obstacle"] for r in results})
    ax = axes[1][0]
    width = 0.8 / len(skills)
    for i, k in enumerate(skills):
        counts = [sum(1 for r in by_skill[k] if r["obstacle"] == kind) for kind in kinds]
        ax.bar([x + i * width for x in range(len(kinds))], counts, width, label=labels[i])
    ax.set_xticks([x + width * (len(skills) - 1) / 2 for x in range(len(kinds))], kinds, rotation=30, ha="right")
    ax.set_title("how runs ended (fatal obstacle kind)")
    ax.set_ylabel("runs")
    ax.legend()
    ax = axes[1][1]
    for i, k in enumerate(skills):
        xs, ys = survival([r["distance"] for r in by_skill[k]])
        ax.step(xs, ys, where="post", label=labels[i])
    ax.set_title("share of runs still going")
    ax.set_xlabel("distance (m)")
    ax.set_ylim(0, 1.02)
    ax.grid(alpha=0.3)
    ax.legend()
    ax = axes[1][2]
    longest = max(r["distance"] for r in results)
    bins = [longest * i / 20 for i in range(21)]
    for i, k in enumerate(skills):
        ax.hist([r["distance"] for r in by_skill[k]], bins=bins, alpha=0.5, label=labels[i])
    ax.set_title("distance at which runs end")
    ax.set_xlabel("distance (m)")
    ax.set_ylabel("runs")
    ax.legend()
    fig.suptitle(f"Trilane balance: {len(results) // len(skills)} seeds per skill")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance.png"), dpi=80)
    fig.savefig(os.path.join(out, "balance.svg"))
    # Small enough to keep in the repository and show in the README.
    fig.savefig(os.path.join(out, "balance-small.png"), dpi=48)
    plt.close(fig)


def summary(results, skills):
    lines = []
    for k in skills:
        runs = [r for r in results if r["skill"] == k]
        d = [r["distance"] for r in runs]
        s = [r["score"] for r in runs]
        c = [r["coins"] for r in runs]
        kinds = {}
        for r in runs:
            kinds[r["obstacle"]] = kinds.get(r["obstacle"], 0) + 1
        top = ", ".join(f"{kind} {n}" for kind, n in sorted(kinds.items(), key=lambda kv: -kv[1]))
        lines.append(f"skill {k}: {len(runs)} runs; distance median {statistics.median(d):.0f} m "
                     f"(min {min(d):.0f}, max {max(d):.0f}); score median {statistics.median(s):.0f}; "
                     f"coins median {statistics.median(c):.0f}; ended by: {top}")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "..", "build", "release", "bin", "trilane"))
    parser.add_argument("--skills", type=float, nargs="+", default=[0.5, 0.8, 0.95])
    parser.add_argument("--seeds", type=int, default=50)
    parser.add_argument("--frames", type=int, default=36000, help="frame limit of one session (20 min at 30 fps)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "build", "balance"))
    args = parser.parse_args()
    if args.seeds < 1 or args.jobs < 1 or args.frames < 1:
        sys.exit("balance: --seeds, --jobs and --frames want whole numbers of at least 1")
    os.makedirs(args.out, exist_ok=True)
    work = [(seed, skill) for skill in args.skills for seed in range(1, args.seeds + 1)]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda w: play(args.bin, w[0], w[1], args.frames), work))
    with open(os.path.join(args.out, "runs.json"), "w", encoding="utf-8") as f:
        json.dump(results, f, indent=1)
    plot(results, args.skills, args.out)
    text = summary(results, args.skills)
    with open(os.path.join(args.out, "summary.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    sys.stdout.write(text)
    print(f"balance: wrote {args.out}/balance.png, balance.svg, summary.txt")


if __name__ == "__main__":
    main()
