#!/usr/bin/env python3
"""The README's script for runs longer than a time limit, as written, on a
single-node Slurm cluster of the test's own.

The job gets a time limit of one minute and Slurm's SIGTERM 50 seconds
before it (sbatch options in place of the script's day and ten minutes), so
Slurm sends the signal at its first check of time limits after the job
started. slurmctld checks every 30 seconds from its own start; the job is
submitted 20 seconds after that start, so the signal comes about 10 seconds
into a run of about 30 seconds (measured on this machine first), whatever
the machine's load does to the run's pace within a factor of three. The job
must requeue itself and resume from its checkpoint; then, standing in for a
preemption, the test requeues the resumed leg from outside once it is under
way, and the job must resume again. It must end with the CSV and the best
network of the same run made unbroken beside it.

    slurm_requeue_test.py README KORVAN_RUN EXAMPLES_DIR
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from daemons import Failed, log_tail, run_test
from readme_recipes import job_script
from slurm_cluster import SlurmCluster

SEED = 7
RUN_SECONDS = 30
# Seconds after slurmctld's start at which the job is submitted.
SUBMIT_AFTER = 20
JOB_TIMEOUT = 300


def generations_lasting(korvan_run, folder, seconds):
    """About as many generations of the example as take the given seconds
    here, measured on a run of at least a second."""
    sample = 1000
    while True:
        began = time.monotonic()
        subprocess.run([korvan_run, "--generations", str(sample), "--config", "default.cfg"], cwd=folder,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.monotonic() - began
        if elapsed >= 1.0:
            return int(sample / elapsed * seconds) // 1000 * 1000
        sample *= 4


def leg_starts(runs, run):
    """The generations the legs of run started from, in order."""
    prefix = run + ".leg-"
    return sorted(int(n[len(prefix):-len(".csv")]) for n in os.listdir(runs) if n.startswith(prefix))


class Preemption:
    """Once Slurm has stopped the job and its next leg is under way,
    requeues the job from outside, as a preemption by another job would."""

    def __init__(self, cluster, runs, run):
        self.cluster, self.runs, self.run = cluster, runs, run
        self.done = False

    def __call__(self, records):
        [record] = records
        if self.done or record["JobState"] != "RUNNING" or record["Restarts"] != "1":
            return
        starts = leg_starts(self.runs, self.run)
        if len(starts) < 2:
            return
        with open(os.path.join(self.runs, f"{self.run}.leg-{starts[-1]}.csv"), "rb") as leg:
            if leg.read().count(b"\n") > 10:
                self.cluster.run("scontrol", "requeue", record["JobId"])
                self.done = True


def copy_example(examples, folder):
    os.makedirs(folder)
    for name in ("default.cfg", "xor.ts"):
        shutil.copy(os.path.join(examples, name), folder)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check(readme, korvan_run, examples, folder):
    script = job_script(readme, "--requeue")
    runs, unbroken = os.path.join(folder, "runs"), os.path.join(folder, "unbroken")
    copy_example(examples, runs)
    copy_example(examples, unbroken)
    with open(os.path.join(runs, "long-run.sh"), "w") as f:
        f.write(script)
    generations = generations_lasting(korvan_run, unbroken, RUN_SECONDS)

    run = f"seed-{SEED}"
    with SlurmCluster(os.path.join(folder, "cluster"), 2) as cluster:
        cluster.env["PATH"] = f"{os.path.dirname(korvan_run)}:{os.environ['PATH']}"
        preemption = Preemption(cluster, runs, run)
        with open(os.path.join(unbroken, "run.csv"), "wb") as csv:
            reference = subprocess.Popen([korvan_run, "--generations", str(generations), "--seed", str(SEED),
                                          "--config", "default.cfg", "--save-best", "best.net"],
                                         cwd=unbroken, stdout=csv, stderr=subprocess.DEVNULL)
            try:
                time.sleep(max(0.0, cluster.controller_started + SUBMIT_AFTER - time.monotonic()))
                job = cluster.submit(runs, "--time=1", "--signal=TERM@50", "long-run.sh", str(generations),
                                     str(SEED))
                [record] = cluster.wait_until_done(job, JOB_TIMEOUT, each_poll=preemption)
                reference.wait(JOB_TIMEOUT)
            finally:
                if reference.poll() is None:
                    reference.kill()
                    reference.wait()

    legs = leg_starts(runs, run)
    problems = []
    if record["JobState"] != "COMPLETED" or record["ExitCode"] != "0:0":
        problems.append(f"the job ended {record['JobState']} with {record['ExitCode']}")
    if not preemption.done:
        problems.append(f"Slurm never stopped and requeued the job, or it never resumed "
                        f"(restarts: {record['Restarts']})")
    if len(legs) < 3 or legs[0] != 0:
        problems.append(f"the run was not stopped twice mid-run with a checkpoint (legs starting at {legs})")
    if reference.returncode != 0:
        problems.append(f"the unbroken run exited {reference.returncode}")
    for name, reference_name in ((f"{run}.csv", "run.csv"), (f"{run}.net", "best.net")):
        path = os.path.join(runs, name)
        if not os.path.exists(path):
            problems.append(f"the job wrote no {name}")
        elif read(path) != read(os.path.join(unbroken, reference_name)):
            problems.append(f"{name} differs from the unbroken run's {reference_name}")
    if problems:
        output = os.path.join(runs, f"slurm-{job}.out")
        if os.path.exists(output):
            problems.append(f"--- slurm-{job}.out:\n" + read(output).decode(errors="replace"))
        problems.append(f"--- files of the job: {sorted(os.listdir(runs))}"
                        + log_tail(os.path.join(folder, "cluster", "log", "slurmctld.log"), 40))
        raise Failed("\n".join(problems))
    print(f"{generations} generations in {len(legs)} legs (starting at {legs}), requeued "
          f"{record['Restarts']} times, once from outside: the CSV and the best network equal "
          "the unbroken run's")


if __name__ == "__main__":
    sys.exit(run_test(check, "korvan-slurm-requeue-"))
