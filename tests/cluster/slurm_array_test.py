#!/usr/bin/env python3
"""The README's Slurm job array, as written, on a single-node cluster of the
test's own: seeds 1 to 8 (`sbatch --array=1-8` in place of the script's
1-100), every task ends well and every task's CSV equals a single run of
its seed.

    slurm_array_test.py README KORVAN_RUN EXAMPLES_DIR
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from daemons import Failed, run_test, seed_csv_problems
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
    problems += seed_csv_problems(korvan_run, sweep, SEEDS, generations,
                                  "task {seed} wrote no seed-{seed}.csv")
    if problems:
        outputs = "".join(f"\n--- {n}:\n" + open(os.path.join(sweep, n), errors="replace").read()
                          for n in sorted(os.listdir(sweep)) if n.startswith("slurm-"))
        raise Failed("\n".join(problems) + outputs)
    print(f"job array of {SEEDS} tasks: every task's CSV equals its single run")


if __name__ == "__main__":
    sys.exit(run_test(check, "korvan-slurm-array-"))
