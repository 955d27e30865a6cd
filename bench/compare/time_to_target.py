#!/usr/bin/python3
"""Time to target: Korvan, DEAP, NLopt's ESCH and CMA-ES side by side.

For each problem and each of the seeds, the wall time and the number of
evaluations until the best root-mean-square error falls below the target,
within a budget of evaluations, then per program the success rate and the
medians over the runs that reached the target. Every program scores the same
network (linear inputs, sigmoid hidden and output layers, no bias weights)
with the same fitness (the mean over the samples of each sample's mean
squared output error) on the same training set:

  - Korvan: the example's strategy (mu 10, lambda 70, plus selection, one
    step size per weight) stepped as korvan-run steps it, its start-up timed
    apart (time_to_target, compiled);
  - NLopt NLOPT_GN_ESCH with weights bounded by -10 ... 10 (compiled, the
    same C++ fitness as Korvan's);
  - DEAP eaMuPlusLambda with mutESLogNormal, mu 10, lambda 70, unbounded
    weights, step sizes held within Korvan's bounds (Python fitness);
  - CMA-ES from the cmaes package (Debian's python3-cmaes), its default
    population, sigma 1, unbounded (Python fitness).

Python's start-up is not counted; each run's clock starts when its first
evaluation is about to be made.

    bench/compare/time_to_target.py [--build BUILD_DIR] [--seeds N] [--budget E]
"""

import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from compare_deap import make_deap_types, make_es_toolbox, make_fitness, read_training_set  # noqa: E402

try:
    import numpy
    from cmaes import CMA
    from deap import algorithms
except ImportError as missing:
    sys.exit(f"time_to_target.py: {missing.name} is missing (Debian packages python3-deap and "
             "python3-cmaes; `scripts/install-deps --compare` installs them)")

# (problem, target RMSE). The bias-free 4-2-4 network cannot come below an
# RMSE of about 0.19 (see README), so its target is 0.2.
PROBLEMS = [("xor", 0.05), ("encoder", 0.2)]
TARGET_FACTOR = 5.0


class Reached(Exception):
    pass


class Counter:
    """Counts evaluations and stops the run at the first below the target."""

    def __init__(self, fitness, target, budget):
        self.fitness = fitness
        self.threshold = target
        self.budget = budget
        self.calls = 0
        self.start = None
        self.reached = None

    def __call__(self, weights):
        if self.start is None:
            self.start = time.perf_counter()
        value = self.fitness(weights)
        self.calls += 1
        if math.sqrt(value[0]) < self.threshold:
            self.reached = (self.calls, time.perf_counter() - self.start)
            raise Reached()
        if self.calls >= self.budget:
            raise Reached()
        return value

    def outcome(self):
        if self.reached is not None:
            return True, self.reached[0], self.reached[1]
        return False, self.calls, time.perf_counter() - self.start


def run_compiled(build, problem, target, seeds, budget):
    program = os.path.join(build, "bench", "compare", "time_to_target")
    if not os.access(program, os.X_OK):
        sys.exit(f"time_to_target.py: {program} is not built (it needs libnlopt-dev; "
                 "`scripts/install-deps --compare` installs it)")
    result = subprocess.run([program, "--problem", problem, "--target", str(target), "--seeds", str(seeds),
                             "--budget", str(budget)], check=True, capture_output=True, text=True)
    values, runs = {}, {"korvan": [], "esch": [], "korvan_startup": []}
    for line in result.stdout.splitlines():
        words = line.split()
        if words[0] in ("korvan", "esch"):
            runs[words[0]].append((words[2] == "1", int(words[3]), float(words[4])))
        elif words[0] == "korvan_startup":
            runs["korvan_startup"].append(float(words[2]))
        else:
            values[words[0]] = " ".join(words[1:])
    return values, runs


def run_deap(fitness, weights, mu, lambda_, lbsigma, ubsigma, seed, target, budget):
    counter = Counter(fitness, target, budget)
    toolbox = make_es_toolbox(counter, weights, lbsigma, ubsigma)
    random.seed(seed)
    population = toolbox.population(n=mu)
    try:
        algorithms.eaMuPlusLambda(population, toolbox, mu=mu, lambda_=lambda_, cxpb=0.0, mutpb=1.0,
                                  ngen=budget // lambda_ + 1, verbose=False)
    except Reached:
        pass
    return counter.outcome()


def run_cmaes(fitness, weights, seed, target, budget):
    counter = Counter(fitness, target, budget)
    rng = numpy.random.default_rng(seed)
    optimizer = CMA(mean=rng.uniform(-1.0, 1.0, weights), sigma=1.0, seed=seed)
    try:
        while True:
            solutions = []
            for _ in range(optimizer.population_size):
                x = optimizer.ask()
                solutions.append((x, counter(list(x))[0]))
            optimizer.tell(solutions)
    except Reached:
        pass
    except AssertionError:
        # cmaes refuses to go on once a mean grows beyond 1e32: the run has
        # diverged without reaching the target.
        counter.reached = None
    return counter.outcome()


def summary(runs):
    reached = [r for r in runs if r[0]]
    if not reached:
        return len(reached), None, None
    return len(reached), statistics.median(r[1] for r in reached), statistics.median(r[2] for r in reached)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--budget", type=int, default=200000)
    args = parser.parse_args()

    make_deap_types()
    for problem, target in PROBLEMS:
        values, runs = run_compiled(args.build, problem, target, args.seeds, args.budget)
        layers = [int(w) for w in values["layers"].split()]
        weights = sum(a * b for a, b in zip(layers, layers[1:]))
        mu, lambda_ = int(values["mu"]), int(values["lambda"])
        fitness = make_fitness(layers, read_training_set(values["training_set"]))
        deap_runs = [run_deap(fitness, weights, mu, lambda_, 0.001, 2.5, seed, target, args.budget)
                     for seed in range(1, args.seeds + 1)]
        cmaes_runs = [run_cmaes(fitness, weights, seed, target, args.budget) for seed in range(1, args.seeds + 1)]

        print(f"\n{problem} {'-'.join(map(str, layers))}: RMSE below {target}, {args.seeds} seeds, "
              f"budget {args.budget} evaluations")
        print(f"{'program':40} {'reached':>8} {'median evaluations':>19} {'median ms':>10} {'vs Korvan':>10}")
        rows = [("Korvan (korvan-run's cycle)", runs["korvan"]), ("NLopt ESCH, bounds +-10", runs["esch"]),
                ("DEAP eaMuPlusLambda + mutESLogNormal", deap_runs), ("CMA-ES (python3-cmaes)", cmaes_runs)]
        korvan_seconds = summary(runs["korvan"])[2]
        for name, program_runs in rows:
            count, evaluations, seconds = summary(program_runs)
            reached = f"{count}/{len(program_runs)}"
            if seconds is None:
                print(f"{name:40} {reached:>8} {'-':>19} {'-':>10} {'-':>10}")
                continue
            ratio = f"{seconds / korvan_seconds:.1f}x" if korvan_seconds else "-"
            print(f"{name:40} {reached:>8} {evaluations:19.0f} {seconds * 1000.0:10.2f} {ratio:>10}")
        startup = statistics.median(runs["korvan_startup"]) * 1000.0
        print(f"Korvan's start-up (files, first parents), reported apart: median {startup:.2f} ms; "
              f"target: every peer at least {TARGET_FACTOR:.0f}x Korvan's median time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
