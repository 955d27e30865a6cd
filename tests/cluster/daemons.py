"""Helpers shared by the tests that start daemons of their own.

A test that cannot start a daemon on this machine raises Skip, which the
test's main turns into CTest's skip code with the reason. Every wait polls
its condition against a deadline.
"""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SKIP_CODE = 77


class Skip(Exception):
    """This machine cannot run the test; the message says why."""


class Failed(Exception):
    """A check of the test did not hold; the message says which."""


def stop_on_sigterm():
    """Makes SIGTERM (a test runner's stop) raise, so that the test's
    finally blocks still stop what it started."""
    def raise_exit(signum, frame):
        raise SystemExit(128 + signum)
    signal.signal(signal.SIGTERM, raise_exit)


def run_test(check, prefix, programs=()):
    """The main of a test run as `test.py README KORVAN_RUN EXAMPLES`: requires
    the programs, then calls check(readme, korvan_run, examples, folder) in a
    scratch folder named with prefix, removed afterwards. Returns the exit
    status: 0 when check returns, SKIP_CODE when it raises Skip, 1 when it
    raises Failed, each saying why."""
    readme, korvan_run, examples = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
    stop_on_sigterm()
    folder = tempfile.mkdtemp(prefix=prefix)
    try:
        require_programs(*programs)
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


def seed_csv_problems(korvan_run, folder, seeds, generations, missing):
    """What is wrong with the seed-N.csv files a sweep of the seeds 1 to seeds
    left in folder: each must equal korvan-run's single run of its seed on
    default.cfg there. missing is the complaint for a file that is not there,
    with {seed} standing for the seed."""
    problems = []
    for seed in range(1, seeds + 1):
        single = subprocess.run([korvan_run, "--generations", generations, "--seed", str(seed),
                                 "--config", "default.cfg"], cwd=folder, check=True,
                                capture_output=True).stdout
        path = os.path.join(folder, f"seed-{seed}.csv")
        if not os.path.exists(path):
            problems.append(missing.format(seed=seed))
        elif open(path, "rb").read() != single:
            problems.append(f"seed-{seed}.csv differs from the single run of seed {seed}")
    return problems


def wait_for(what, condition, timeout, interval=0.1, log=None):
    """Polls condition() until it returns a true value, which is returned.

    Raises Failed naming what was awaited when the deadline passes, with the
    tail of the log file given, where the daemon said why."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failed(f"timed out after {timeout:.0f} s waiting for {what}{log_tail(log)}")
        time.sleep(interval)


def log_tail(path, lines=15):
    if not path or not os.path.exists(path):
        return ""
    with open(path, errors="replace") as f:
        tail = f.read().splitlines()[-lines:]
    return f"\n--- {path}:\n" + "\n".join(tail)


def free_port():
    """A TCP port on the loopback address that nothing listens on now."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def require_programs(*names):
    missing = [n for n in names if not any(os.access(os.path.join(d, n), os.X_OK)
                                           for d in os.environ.get("PATH", "").split(":") + ["/usr/sbin"])]
    if missing:
        raise Skip(f"not installed: {' '.join(missing)} (scripts/install-deps installs them)")


def start(command, log, env=None):
    """Starts a daemon in the foreground as a child in a session of its own,
    its output in log."""
    with open(log, "ab") as out:
        return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                env=env, start_new_session=True)


def stop(process, grace=10.0):
    """Ends a child started by start(): SIGTERM, then SIGKILL after the grace."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def processes_with_environment(entry):
    """The ids of the processes whose environment holds entry ("NAME=value"),
    other than this one: what a daemon started for a test left behind,
    found by the test's own scratch path rather than by a program's name."""
    wanted = entry.encode()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                if wanted in f.read().split(b"\0"):
                    found.append(int(name))
        except OSError:
            continue
    return found


def kill_all(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
