#!/usr/bin/env python3
"""The README's Slurm job array, as written, on a single-node cluster of the
test's own: seeds 1 to 8 (`sbatch --array=1-8` in place of the script's
1-100), every task ends well and every task's CSV equals a single run of
its seed.

    slurm_array_test.py README KORVAN_RUN EXAMPLES_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from daemons import SKIP_CODE, Failed, Skip, stop_on_sigterm
from readme_recipes import job_script
from slurm_cluster import SlurmCluster

SEEDS = 8
CPUS = 4
ARRAY_TIMEOUT = 180


def check(readme, korvan_run, examples, folder):
    script = job_script(readme, "--array=1-100")
    generations = script.split("--generations ")[1].split()[0]
    sweep = os.path.join(folder, "sweep")
    os.makedirs(sweep)
    for name in ("default.cfg", "xor.ts"):
        shutil.copy(os.path.join(examples, name), sweep)
    with open(os.path.join(sweep, "sweep.sh"), "w") as f:
        f.write(script)

    with SlurmCluster(os.path.join(folder, "cluster"), CPUS) as cluster:
        cluster.env["PATH"] = f"{os.path.dirname(korvan_run)}:{os.environ['PATH']}"
        job = cluster.submit(sweep, f"--array=1-{SEEDS}", "sweep.sh")
        tasks = cluster.wait_until_done(job, ARRAY_TIMEOUT)

    problems = []
    ran = sorted(int(t["ArrayTaskId"]) for t in tasks)
    if ran != list(range(1, SEEDS + 1)):
        problems.append(f"the array ran the tasks {ran}")
    for task in tasks:
        if task["JobState"] != "COMPLETED" or task["ExitCode"] != "0:0":
            problems.append(f"task {task['ArrayTaskId']} ended {task['JobState']} with {task['ExitCode']}")
    for seed in range(1, SEEDS + 1):
        single = subprocess.run([korvan_run, "--generations", generations, "--seed", str(seed),
                                 "--config", "default.cfg"], cwd=sweep, check=True, capture_output=True).stdout
        path = os.path.join(sweep, f"seed-{seed}.csv")
        if not os.path.exists(path):
            problems.append(f"task {seed} wrote no seed-{seed}.csv")
        elif open(path, "rb").read() != single:
            problems.append(f"seed-{seed}.csv differs from the single run of seed {seed}")
    if problems:
        outputs = "".join(f"\n--- {n}:\n" + open(os.path.join(sweep, n), errors="replace").read()
                          for n in sorted(os.listdir(sweep)) if n.startswith("slurm-"))
        raise Failed("\n".join(problems) + outputs)
    print(f"job array of {SEEDS} tasks: every task's CSV equals its single run")


def main():
    readme, korvan_run, examples = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
    stop_on_sigterm()
    folder = tempfile.mkdtemp(prefix="korvan-slurm-array-")
    try:
        check(readme, korvan_run, examples, folder)
    except Skip as skip:
        print(f"skipped: {skip}")
        return SKIP_CODE
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
