#!/usr/bin/python3
"""Korvan's evolution strategy side by side with DEAP and NLopt.

Runs the compiled half (compare_run: Korvan's own run, NLopt's NLOPT_GN_ESCH
for as many evaluations, and the fitness function alone), then the same
(mu + lambda) strategy with log-normal self-adaptation in DEAP
(eaMuPlusLambda with mutESLogNormal, one step size per weight, step sizes
held within Korvan's bounds) on the same exclusive-or 2-2-1 network, fitness
and training set, with the same mu, lambda and number of generations, and
prints the evaluations per second of each and their ratios.

DEAP's varOr gives each child either crossover or mutation, never both; the
children here are all mutated clones (cxpb 0, mutpb 1), so DEAP does a little
less per evaluation than Korvan, whose children are also recombined.

    bench/compare_deap.py [--build BUILD_DIR] [--generations N]
"""

import argparse
import array
import math
import os
import random
import subprocess
import sys
import time

try:
    from deap import algorithms, base, creator, tools
except ImportError:
    sys.exit("compare_deap.py: DEAP is missing (Debian package python3-deap; "
             "`make bench-compare` installs it)")

TARGET_RATIO_DEAP = 20.0


def run_compiled(build, generations):
    program = os.path.join(build, "bench", "compare", "compare_run")
    if not os.access(program, os.X_OK):
        sys.exit(f"compare_deap.py: {program} is not built (it needs libnlopt-dev; "
                 "`make bench-compare` installs and builds it)")
    result = subprocess.run([program, "--generations", str(generations)],
                            check=True, capture_output=True, text=True)
    values = {}
    for line in result.stdout.splitlines():
        key, _, value = line.partition(" ")
        values[key] = value
    return values


def read_training_set(path):
    """The training-set file: name, samples, inputs, outputs, one row each."""
    with open(path) as stream:
        stream.readline()
        words = stream.read().split()
    samples, inputs, outputs = (int(w) for w in words[:3])
    numbers = [float(w) for w in words[3:]]
    rows = [numbers[i:i + inputs + outputs]
            for i in range(0, samples * (inputs + outputs), inputs + outputs)]
    return [(row[:inputs], row[inputs:]) for row in rows]


def make_fitness(layers, samples):
    """Korvan's fitness: linear inputs, sigmoid hidden and output layers, no
    bias weights; the weight from node k of layer l-1 to node j of layer l at
    j * size(l-1) + k of layer l's block; the mean over the samples of each
    sample's mean squared output error."""
    exp = math.exp
    outputs = layers[-1]

    def fitness(weights):
        total = 0.0
        for inputs, targets in samples:
            activ = inputs
            offset = 0
            for size in layers[1:]:
                previous = len(activ)
                nxt = []
                for j in range(size):
                    base = offset + j * previous
                    s = 0.0
                    for k in range(previous):
                        s += activ[k] * weights[base + k]
                    # Beyond 709 exp overflows; the C++ sigmoid gives 0 there.
                    nxt.append(0.0 if s < -709.0 else 1.0 / (1.0 + exp(-s)))
                offset += previous * size
                activ = nxt
            error = 0.0
            for t, y in zip(targets, activ):
                error += (t - y) * (t - y)
            total += error / outputs
        return (total / len(samples),)

    return fitness


def make_deap_types():
    """DEAP's classes for an individual with self-adapted step sizes; made
    once per process."""
    creator.create("FitnessMin", base.Fitness, weights=(-1.0,))
    creator.create("Individual", array.array, typecode="d", fitness=creator.FitnessMin, strategy=None)
    creator.create("Strategy", array.array, typecode="d")


def make_es_toolbox(evaluate, weights, lbsigma, ubsigma):
    """DEAP's counterpart of Korvan's strategy: weights uniform in [-1, 1],
    step sizes uniform between their bounds, log-normal mutation of every
    step size and weight with the step sizes kept within their bounds, the
    best mu as parents."""
    def generate(icls, scls):
        ind = icls(random.uniform(-1.0, 1.0) for _ in range(weights))
        ind.strategy = scls(random.uniform(lbsigma, ubsigma) for _ in range(weights))
        return ind

    def within_bounds(mutate):
        def wrapper(*args, **kwargs):
            children = mutate(*args, **kwargs)
            for child in children:
                for i, s in enumerate(child.strategy):
                    child.strategy[i] = min(max(s, lbsigma), ubsigma)
            return children
        return wrapper

    toolbox = base.Toolbox()
    toolbox.register("individual", generate, creator.Individual, creator.Strategy)
    toolbox.register("population", tools.initRepeat, list, toolbox.individual)
    toolbox.register("evaluate", evaluate)
    toolbox.register("mutate", tools.mutESLogNormal, c=1.0, indpb=1.0)
    toolbox.decorate("mutate", within_bounds)
    toolbox.register("select", tools.selBest)
    return toolbox


def run_deap(layers, samples, mu, lambda_, generations, lbsigma, ubsigma):
    weights = sum(a * b for a, b in zip(layers, layers[1:]))
    make_deap_types()
    toolbox = make_es_toolbox(make_fitness(layers, samples), weights, lbsigma, ubsigma)

    random.seed(4711)
    population = toolbox.population(n=mu)
    evaluations = [0]
    evaluate = toolbox.evaluate

    def counted(ind):
        evaluations[0] += 1
        return evaluate(ind)

    toolbox.register("evaluate", counted)
    start = time.perf_counter()
    population, _ = algorithms.eaMuPlusLambda(population, toolbox, mu=mu, lambda_=lambda_, cxpb=0.0,
                                              mutpb=1.0, ngen=generations, verbose=False)
    seconds = time.perf_counter() - start
    best = min(ind.fitness.values[0] for ind in population)
    return evaluations[0], seconds, best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--generations", type=int, default=1000)
    args = parser.parse_args()

    compiled = run_compiled(args.build, args.generations)
    layers = [int(w) for w in compiled["layers"].split()]
    mu, lambda_ = int(compiled["mu"]), int(compiled["lambda"])
    samples = read_training_set(compiled["training_set"])
    deap_evals, deap_seconds, deap_best = run_deap(layers, samples, mu, lambda_, args.generations,
                                                   float(compiled["lbsigma"]), float(compiled["ubsigma"]))

    def rate(name):
        return int(compiled[name + "_evaluations"]) / float(compiled[name + "_seconds"])

    korvan = rate("korvan")
    deap = deap_evals / deap_seconds
    nlopt = rate("nlopt")
    fitness = rate("fitness")
    print(f"{compiled['problem']}: mu {mu}, lambda {lambda_}, {args.generations} generations "
          f"(Korvan {compiled['korvan_evaluations']} evaluations, DEAP {deap_evals})")
    print(f"{'program':44} {'evaluations/s':>14} {'best MSE':>10}")
    rows = [
        ("Korvan (mu + lambda), log-normal step sizes", korvan, float(compiled["korvan_best"])),
        ("DEAP eaMuPlusLambda + mutESLogNormal", deap, deap_best),
        ("NLopt NLOPT_GN_ESCH", nlopt, float(compiled["nlopt_best"])),
        ("the fitness function alone (NetEval)", fitness, None),
    ]
    for name, value, best in rows:
        best_text = f"{best:10.4g}" if best is not None else f"{'':10}"
        print(f"{name:44} {value:14.0f} {best_text}")
    ratio = korvan / deap
    verdict = "met" if ratio >= TARGET_RATIO_DEAP else "missed"
    print(f"Korvan / DEAP per evaluation: {ratio:.1f} (target at least {TARGET_RATIO_DEAP:.0f}: {verdict})")
    print(f"NLopt / fitness alone: {nlopt / fitness:.3f}; "
          f"Korvan / fitness alone: {korvan / fitness:.3f}; NLopt / Korvan: {nlopt / korvan:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
