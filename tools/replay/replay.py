#!/usr/bin/env python3
"""Replays a Korvan evolution run in plain Python, written apart from the C++ engine.

Reads a configuration (ES, workspace, parameter and network sections and the
training set the network section names), runs whole generations as the
control panel does and prints the CSV that korvan-run prints, reals as %.17g.
Python floats are IEEE doubles and math calls the C library, so both sides
must agree bit for bit; a difference means one of them left the algorithm.

  replay.py --generations N [--comma] [--config FILE] [--korvan-run PATH]

With --korvan-run it runs that program with the same options and reports the
first generation whose line differs (exit status 1), instead of printing.
"""
import argparse
import math
import os
import subprocess
import sys
from fractions import Fraction

PI = 3.141592653589793
TWO_PI = 6.283185307179586
MAX_COUNT = 32767  # the longest chromosome: its length is a signed 16-bit count


def i32(v):
    v &= 0xFFFFFFFF
    return v - 0x100000000 if v & 0x80000000 else v


def cmod(a, b):
    """C remainder: sign of the dividend."""
    r = abs(a) % abs(b)
    return -r if a < 0 else r


def cdiv(a, b):
    """C integer division: truncates toward zero."""
    q = abs(a) // abs(b)
    return -q if (a < 0) != (b < 0) else q


# ---------------------------------------------------------------- generator
class RandomNumber:
    M = 714025
    IA = 1366
    IC = 150889

    def __init__(self):
        self.Seed = -1
        self.iset = 0
        self.gset = 0.0
        self.iy = 0
        self.ir = [0] * 98

    def SeedRandom(self, seed):
        seed = i32(seed)
        self.Seed = -seed if seed > 0 else seed
        self.iset = 0

    def Random(self):
        M, IA, IC = self.M, self.IA, self.IC
        if self.Seed < 0:
            self.Seed = cmod(i32(IC - self.Seed), M)
            if self.Seed < 0:
                self.Seed = -self.Seed
            for j in range(1, 98):
                self.Seed = cmod(i32(IA * self.Seed + IC), M)
                self.ir[j] = self.Seed
            self.Seed = cmod(i32(IA * self.Seed + IC), M)
            self.iy = self.Seed
        j = int(1 + 97.0 * self.iy / 714025.0)
        self.iy = self.ir[j]
        self.Seed = cmod(i32(IA * self.Seed + IC), M)
        self.ir[j] = self.Seed
        return self.iy / 714025.0

    def RandomReal(self, ub, lb):
        return (ub - lb) * self.Random() + lb

    def _deviate(self):
        if self.iset == 1:
            self.iset = 0
            return self.gset
        while True:
            v1 = 2.0 * self.Random() - 1
            v2 = 2.0 * self.Random() - 1
            r = v1 * v1 + v2 * v2
            if r < 1.0:
                break
        fac = math.sqrt(math.log(r) * -2.0 / r)
        self.gset = v1 * fac
        self.iset = 1
        return v2 * fac

    def Gauss(self, mean=None, stddev=None):
        d = self._deviate()
        if mean is None:
            return d
        return d * stddev + mean


# ------------------------------------------------------ extended precision
def extended(q):
    """Rounds an exact rational to the x87 long double: a 64-bit significand,
    ties to even. The totals that the engine keeps in long double go through
    this after every addition."""
    if q == 0:
        return Fraction(0)
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    scale = Fraction(2) ** (63 - e)
    m = a * scale
    whole = m.numerator // m.denominator
    rest = m - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    r = Fraction(whole) / scale
    return -r if q < 0 else r


# -------------------------------------------------------------- statistics
class Statistics:
    def __init__(self):
        self.values = []
        self.maxsamples = 0
        self.nsamples = 0
        self.sum = 0.0

    def InitStatistics(self, n):
        self.values = [0.0] * n
        self.maxsamples = n
        self.nsamples = 0
        self.sum = 0.0

    def AddSample(self, v):
        if self.nsamples != self.maxsamples:
            self.values[self.nsamples] = v
            self.nsamples += 1

    def AddSampleSorted(self, val):
        if self.nsamples < self.maxsamples:
            self.nsamples += 1
        elif self.maxsamples == 0:
            sys.stderr.write("You forgot to initialize a Statistics instance!\n")
            return
        elif not (self.values[self.nsamples - 1] > val):
            return
        i = self.nsamples - 1
        while i > 0 and self.values[i - 1] >= val:
            self.values[i] = self.values[i - 1]
            i -= 1
        self.values[i] = val

    def ReplaceSample(self, pos, val):
        if pos < self.nsamples:
            self.values[pos] = val

    def Min(self):
        return self.values[0]

    def Max(self):
        return self.values[self.nsamples - 1]

    def Median(self):
        return self.values[self.nsamples // 2]

    def Average(self):
        if self.nsamples == 0:
            return -1.0
        s = 0.0
        for i in range(self.nsamples):
            s += self.values[i]
        self.sum = s
        return s / self.nsamples


# -------------------------------------------------------------- chromosome
class Chromosome:
    """Genes and worth; lineage does not reach the CSV and is left out."""

    __slots__ = ("chr", "worth")

    def __init__(self, n=0):
        self.chr = [0.0] * n
        self.worth = -1.0

    def assign(self, c):
        self.chr = list(c.chr)
        self.worth = c.worth


# -------------------------------------------------------------- population
class Population:
    """Members in storage order and the ranking over them, best first."""

    def __init__(self):
        self.member = []
        self.pop = []
        self.size = 0
        self.stats = Statistics()

    def InitPopulation(self, n, length):
        self.member = [Chromosome(length) for _ in range(n)]
        self.pop = list(self.member)
        self.size = n
        self.stats.InitStatistics(n)
        for i in range(n):
            self.stats.AddSample(self.pop[i].worth)

    def Randomize(self, rn, param):
        for i in range(self.size):
            self.pop[i] = self.member[i]
            m = self.member[i]
            param.Randomize(rn)
            m.worth = -1.0
            for k in range(param.nparams):
                m.chr[k] = param.param[k]
            param.Evaluate(m)
            self.stats.ReplaceSample(i, m.worth)

    def AddMemberAt(self, pos, c, param=None):
        if param is not None:
            param.Evaluate(c)
        self.stats.ReplaceSample(pos, c.worth)
        self.pop[pos].assign(c)

    def AddMemberSorted(self, c):
        w = c.worth
        last = self.size - 1
        if not (w <= self.pop[last].worth):
            return
        t = self.pop[last]
        i = last
        while i > 0 and self.pop[i - 1].worth >= w:
            self.pop[i] = self.pop[i - 1]
            i -= 1
        t.assign(c)
        self.pop[i] = t
        self.stats.AddSampleSorted(w)

    def Sort(self):
        pop = self.pop
        for ndx in range(self.size - 1):
            mn = ndx
            for nxt in range(ndx + 1, self.size):
                if pop[nxt].worth < pop[mn].worth:
                    mn = nxt
            if mn != ndx:
                pop[ndx], pop[mn] = pop[mn], pop[ndx]
            self.stats.ReplaceSample(ndx, pop[ndx].worth)
            self.stats.ReplaceSample(mn, pop[mn].worth)

    def Diversity(self):
        """Centres and squared deviations in double, the total in long double."""
        L = cdiv(len(self.pop[0].chr), 2)
        n = self.size
        centre = []
        for m in range(L):
            s = 0.0
            for i in range(n):
                s += self.pop[i].chr[m]
            centre.append(s / n)
        acc = Fraction(0)
        for i in range(n):
            g = self.pop[i].chr
            for m in range(L):
                d = g[m] - centre[m]
                acc = extended(acc + Fraction(d * d))
        return float(acc)


# ---------------------------------------------------------------- network
def exp(x):
    """math.exp that overflows to infinity, as the C library does."""
    try:
        return math.exp(x)
    except OverflowError:
        return math.inf


def linear(x):
    return x


def sigmoid(x):
    return 1 / (1 + exp(-1.0 * x))


def tanh(x):
    return (1 - exp(-2.0 * x)) / (1 + exp(-2.0 * x))


ACTIVATIONS = [("Linear", linear), ("Sigmoid", sigmoid), ("TanH", tanh)]


class Network:
    def __init__(self):
        self.lsize = []
        self.act = []
        self.inp = []
        self.out = []
        self.nsamp = 0
        self.trainfile = None

    def NumWeights(self):
        n = 0
        for l in range(1, len(self.lsize)):
            n += self.lsize[l - 1] * self.lsize[l]
        return n

    def RunSample(self, w, nw, s):
        if self.NumWeights() != nw:
            return 1.0
        L = len(self.lsize)
        f0 = self.act[0]
        prev = [f0(x) for x in self.inp[s][: self.lsize[0]]]
        k = 0
        for l in range(1, L):
            f = self.act[l]
            cur = []
            for j in range(self.lsize[l]):
                acc = 0.0
                for a in prev:
                    acc += a * w[k]
                    k += 1
                cur.append(f(acc))
            prev = cur
        errsum = 0.0
        t = self.out[s]
        for o in range(self.lsize[L - 1]):
            e = t[o] - prev[o]
            errsum += e * e
        return errsum / self.lsize[L - 1]

    def NetEval(self, w, nw):
        errsum = 0.0
        for s in range(self.nsamp):
            errsum += self.RunSample(w, nw, s)
        return errsum / self.nsamp


def preparse(line):
    out = []
    i = 0
    n = len(line)
    while i < n and line[i] in " \t":
        i += 1
    while i < n:
        ch = line[i]
        if ch in " \t":
            while i < n and line[i] in " \t":
                i += 1
            out.append(" ")
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def c_atoi(s):
    s = s.lstrip()
    j = 0
    if j < len(s) and s[j] in "+-":
        j += 1
    while j < len(s) and s[j].isdigit():
        j += 1
    try:
        return int(s[:j])
    except ValueError:
        return 0


def load_training_set(net, fname):
    with open(fname, "r", newline="") as f:
        text = f.read()
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    I = O = 0
    sample = 0
    for no, raw in enumerate(lines):
        line = preparse(raw)
        if no == 0:
            net.name = line.split("\r")[0]
        elif no == 1:
            net.nsamp = c_atoi(line)
        elif no == 2:
            I = c_atoi(line)
            net.lsize[0] = I
        elif no == 3:
            O = c_atoi(line)
            net.lsize[-1] = O
        else:
            if no == 4:
                net.inp = [[0.0] * I for _ in range(net.nsamp)]
                net.out = [[0.0] * O for _ in range(net.nsamp)]
            if sample == net.nsamp:
                raise SystemExit("too many samples")
            pieces = line.replace("\r", " ").split()
            for p in range(min(len(pieces), I + O)):
                v = float(pieces[p])
                if p < I:
                    net.inp[sample][p] = v
                else:
                    net.out[sample][p - I] = v
            sample += 1
    if sample != net.nsamp:
        raise SystemExit("sample count mismatch")


# ----------------------------------------------------------- configuration
class Words:
    """The configuration as whitespace-separated words, read in order."""

    def __init__(self, text):
        self.w = text.split()
        self.i = 0

    def next(self):
        if self.i == len(self.w):
            raise SystemExit("the configuration ends inside a section")
        v = self.w[self.i]
        self.i += 1
        return v


def read_es_section(ws):
    w = ws.next()
    if not (w[0] == "#" and len(w) > 1 and w[1] in "Ee"):
        raise SystemExit("bad ES section")
    w = ws.next()
    for _ in range(4):
        if w[0].upper() not in "CEMP":
            raise SystemExit("bad ES key")
        ws.next()
        w = ws.next()
    while w[0] != "#":
        w = ws.next()


class Workspace:
    """The strategy's settings and working state, as plain attributes."""


def read_workspace(ws):
    k = Workspace()
    k.mu = k.lam = None
    k.nvars = -1
    k.tau = k.taup = -1.0
    seed = 0
    w = ws.next()
    if not (w[0] == "#" and len(w) > 1 and w[1] in "Ww"):
        raise SystemExit("bad workspace section")
    w = ws.next()
    k.beta, k.nsigma, k.lbsigma, k.ubsigma = 0.0873, 1, 0.1, 2.5
    k.rcx = k.rcs = k.rca = 0
    for _ in range(3):
        c = w[0].upper()
        if c == "L":
            k.lam = int(ws.next())
        elif c == "M":
            k.mu = int(ws.next())
        elif c == "S":
            seed = int(ws.next())
        w = ws.next()
    k.usealpha = 0
    while not (w[0] == "R" or w[0] == "#"):
        c = w[0].upper()
        if c == "A":
            k.usealpha = 1
        elif c == "B":
            k.beta = float(ws.next())
        elif c == "L":
            k.lbsigma = float(ws.next())
        elif c == "U":
            k.ubsigma = float(ws.next())
        elif c == "S":
            k.nsigma = int(ws.next())
        elif c == "V":
            k.nvars = int(ws.next())
        elif c == "T":
            k.tau = float(ws.next())
            k.taup = float(ws.next())
        else:
            raise SystemExit("Workspace data incorrect")
        w = ws.next()
    while w[0] != "#":
        t = ws.next()[0].upper()
        code = 2 if t == "A" else 4 if t == "W" else 0
        w = ws.next()
        if w[0].upper() == "P":
            code += 1
            w = ws.next()
        tg = w[0].upper()
        if tg == "X":
            k.rcx = code
        elif tg == "S":
            k.rcs = code
        elif tg == "A":
            k.rca = code
        w = ws.next()
    if k.tau == -1.0:
        if k.nvars < 1:
            raise SystemExit("tau needs a Vars entry or a T entry")
        k.tau = 1 / math.sqrt(2.0 * math.sqrt(k.nvars))
        k.taup = 1 / math.sqrt(2.0 * k.nvars)
    if k.nsigma < 1:
        raise SystemExit("There must be at least 1 sigma")
    k.nalpha = k.nsigma * (k.nsigma - 1) // 2 if k.usealpha else 0
    k.clen = k.nvars + k.nsigma + k.nalpha
    if k.clen > MAX_COUNT:
        raise SystemExit("a chromosome of %d genes is too long (at most %d)" % (k.clen, MAX_COUNT))
    k.rn = RandomNumber()
    if seed != 0:
        k.rn.SeedRandom(seed)
    else:
        raise SystemExit("clock seed cannot be replayed")
    return k


class Parameter:
    def Randomize(self, rn):
        for i in range(self.nparams):
            self.param[i] = rn.RandomReal(self.ubound[i], self.lbound[i])

    def Evaluate(self, c):
        for i in range(self.nparams):
            self.param[i] = c.chr[i]
        c.worth = self.net.NetEval(self.param, self.nparams)


def read_parameters(ws):
    p = Parameter()
    w = ws.next()
    if not (w[0] == "#" and len(w) > 1 and w[1] in "Pp"):
        raise SystemExit("bad parameter section")
    n = int(ws.next())
    w = ws.next()
    if w[0].upper() == "G":
        w = ws.next()
    elif w[0].upper() == "B":
        w = ws.next()
    if w[0].upper() == "S":
        ws.next()
        w = ws.next()
    if w[0].upper() == "N":
        w = ws.next()
    if w[0].upper() == "W":
        w = ws.next()
    if w[0].upper() != "U":
        int(ws.next())
    p.nparams = n
    p.lbound, p.ubound = [], []
    for _ in range(n):
        ws.next()
        p.lbound.append(float(ws.next()))
        p.ubound.append(float(ws.next()))
    return p


def read_network(ws, folder):
    net = Network()
    ws.next()
    w = ws.next()
    if w[0] == "#" and (len(w) < 2 or w[1] not in "Nn"):
        raise SystemExit("Error in Neural Network Config file")
    h = int(ws.next())
    nl = h + 2
    if ws.next()[0] not in "Ll":
        raise SystemExit("Specify learning rate")
    ws.next()
    if ws.next()[0] not in "Mm":
        raise SystemExit("Specify momentum")
    ws.next()
    if ws.next()[0] not in "Tt":
        raise SystemExit("specify training file")
    tfile = ws.next()
    net.lsize = [0] * nl
    net.act = [linear] * nl
    for i in range(nl):
        if i == 0 or i == 1 or i == nl - 1:
            ws.next()
        name = ws.next().lower()
        net.act[i] = linear
        for an, fn in ACTIVATIONS:
            if an.lower() == name:
                net.act[i] = fn
        net.lsize[i] = int(ws.next())
    load_training_set(net, os.path.join(folder, tfile))
    return net


# ------------------------------------------------------------- operators
def random_select(k, parents):
    """Two distinct places among the first mu of the ranking."""
    i = int(k.rn.Random() * k.mu)
    while True:
        j = int(k.rn.Random() * k.mu)
        if j != i:
            break
    return parents.pop[i], parents.pop[j]


def es_crossover(k, parents, child):
    """Recombines variables, step sizes and angles, each with its own type code."""
    rn = k.rn
    pop = parents.pop
    c = child.chr
    g = 0
    while g < k.clen:
        if g < k.nvars:
            t, e = k.rcx, k.nvars
        elif g < k.nvars + k.nsigma:
            t, e = k.rcs, k.nvars + k.nsigma
        else:
            t, e = k.rca, k.clen
        if t in (0, 2, 4):
            p0, p1 = random_select(k, parents)
            a, b = p0.chr, p1.chr
            for x in range(g, e):
                if t == 0:
                    kk = int(rn.Random() + 0.5)
                    c[x] = b[x] if kk else a[x]
                elif t == 2:
                    c[x] = (a[x] + b[x]) / 2.0
                else:
                    wgt = rn.Random()
                    c[x] = (a[x] * wgt + b[x] * (1 - wgt)) / 2.0
        else:
            a = pop[int(rn.Random() * k.mu)].chr
            for x in range(g, e):
                m = int(rn.Random() * k.mu)
                gm = pop[m].chr[x]
                if t == 1:
                    c[x] = gm
                elif t == 3:
                    c[x] = (gm + a[x]) / 2.0
                else:
                    wgt = rn.Random()
                    c[x] = (gm * wgt + a[x] * (1 - wgt)) / 2.0
        g = e


def es_mutate(k, child, lb, ub):
    """Log-normal step sizes, optional rotation, then the variables."""
    rn = k.rn
    c = child.chr
    nv, ns = k.nvars, k.nsigma
    tmp = k.tmpsigma
    offset = rn.Gauss() * k.taup
    for i in range(ns):
        kk = nv + i
        s = c[kk] * exp(rn.Gauss() * k.tau + offset)
        if lb[i] > s:
            s = lb[i]
        elif ub[i] < s:
            s = ub[i]
        tmp[i] = s
        c[kk] = s
    if k.usealpha:
        kk = nv + ns
        for i in range(ns - 1):
            for j in range(i + 1, ns):
                a = c[kk] + rn.Gauss() * k.beta
                if abs(a) > PI:
                    a = a - TWO_PI if a > 0 else a + TWO_PI
                c[kk] = a
                si, sj = tmp[i], tmp[j]
                tmp[i] = si * math.cos(a) + sj * math.sin(a)
                tmp[j] = -si * math.sin(a) + sj * math.cos(a)
                kk += 1
    for j in range(ns - 1):
        c[j] = c[j] + rn.Gauss() * tmp[j]
    for i in range(ns - 1, nv):
        c[i] = c[i] + rn.Gauss(0.0, tmp[ns - 1])


# ------------------------------------------------------------------- run
def load(cfg):
    """Reads the four sections and fits descriptor and workspace to the
    network as start-up does: one parameter per weight from entry 0, and one
    variable and one step size per weight without reseeding (with angles in
    use, their count follows the step sizes)."""
    with open(cfg, "r", newline="") as f:
        text = f.read()
    if text.startswith("\ufeff"):
        text = text[1:]
    ws = Words(text)
    read_es_section(ws)
    k = read_workspace(ws)
    p = read_parameters(ws)
    net = read_network(ws, os.path.dirname(os.path.abspath(cfg)))
    p.net = net
    weights = net.NumWeights()
    if p.nparams != weights:
        p.lbound = [p.lbound[0]] * weights
        p.ubound = [p.ubound[0]] * weights
        p.nparams = weights
    if k.nvars != weights:
        k.nvars = k.nsigma = weights
        if k.usealpha:
            k.nalpha = weights * (weights - 1) // 2
        k.clen = k.nvars + k.nsigma + k.nalpha
        if k.clen > MAX_COUNT:
            raise SystemExit("%d weights with a step size each%s need %d genes, at most %d fit"
                             % (weights, " and their angles" if k.usealpha else "", k.clen, MAX_COUNT))
    p.param = [0.0] * p.nparams
    k.tmpsigma = [0.0] * k.nsigma
    return k, p


def init_es(k, p):
    parent, children = Population(), Population()
    parent.InitPopulation(k.mu, k.clen)
    children.InitPopulation(k.lam, k.clen)
    lb = [k.lbsigma] * k.nsigma
    ub = [k.ubsigma] * k.nsigma
    for i in range(k.mu):
        c = parent.member[i].chr
        for g in range(k.nvars, k.nvars + k.nsigma):
            c[g] = k.rn.RandomReal(lb[g - k.nvars], ub[g - k.nvars])
        if k.usealpha:
            for g in range(k.nvars + k.nsigma, k.clen):
                c[g] = k.rn.RandomReal(-PI, PI)
    parent.Randomize(k.rn, p)
    parent.Sort()
    return parent, children, lb, ub


def run(cfg, generations, comma):
    """Yields the CSV lines of korvan-run, header first."""
    k, p = load(cfg)
    if comma and k.lam < k.mu:
        raise SystemExit("(mu, lambda) selection needs lambda >= mu")
    parent, children, lb, ub = init_es(k, p)
    child = Chromosome(k.clen)
    generation = 0
    yield "generation,min,max,average,median,diversity"
    for _ in range(generations):
        for n in range(k.lam):
            if k.mu == 1:
                child.assign(parent.pop[0])
            else:
                es_crossover(k, parent, child)
            es_mutate(k, child, lb, ub)
            children.AddMemberAt(n, child, p)
        if comma:
            children.Sort()
            for i in range(k.mu):
                parent.AddMemberAt(i, children.pop[i])
        else:
            for j in range(k.lam):
                parent.AddMemberSorted(children.pop[j])
        generation = i32(generation + 1)
        st = parent.stats
        row = (math.sqrt(st.Min()), math.sqrt(st.Max()), math.sqrt(st.Average()),
               math.sqrt(st.Median()), parent.Diversity())
        yield "%d," % generation + ",".join("%.17g" % v for v in row)


def compare(korvan_run, cfg, generations, comma):
    """Runs korvan-run with the same options; 0 when every line agrees."""
    cmd = [korvan_run, "--generations", str(generations), "--config", cfg]
    if comma:
        cmd.append("--comma")
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stderr.write("korvan-run failed (%d): %s" % (done.returncode, done.stderr))
        return 1
    theirs = done.stdout.split("\n")
    if theirs and theirs[-1] == "":
        theirs.pop()
    ours = list(run(cfg, generations, comma))
    for i in range(max(len(ours), len(theirs))):
        a = ours[i] if i < len(ours) else "<none>"
        b = theirs[i] if i < len(theirs) else "<none>"
        if a != b:
            sys.stderr.write("first difference at generation %d\n  replay:     %s\n"
                             "  korvan-run: %s\n" % (i, a, b))
            return 1
    print("%s%s: %d generations identical" % (cfg, " (comma)" if comma else "", generations))
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--generations", type=int, required=True)
    ap.add_argument("--comma", action="store_true",
                    help="(mu, lambda) selection instead of (mu + lambda)")
    ap.add_argument("--config", default="default.cfg")
    ap.add_argument("--korvan-run", metavar="PATH",
                    help="run this korvan-run too and report the first differing generation")
    a = ap.parse_args()
    if a.korvan_run:
        return compare(a.korvan_run, a.config, a.generations, a.comma)
    for line in run(a.config, a.generations, a.comma):
        sys.stdout.write(line + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
