#!/usr/bin/env python3
"""The README's sweep across hosts, run as written against an ssh server of
the test's own.

sshd runs in the foreground on a free loopback port with a host key and a
user key made for the test; the machine's ssh setup is never read or changed
(the client gets a configuration file of its own through parallel's
PARALLEL_SSH). The README's hosts node1 and node2 are names in that file for
the server; each login gets a home folder of its own, as a host of its own
would, with korvan-run on its PATH. The sweep runs with the README's
`--basefile`, `--return` and `--cleanup`; then every seed's CSV must equal a
single run of that seed, both hosts must have run seeds, and neither may
keep a file of the sweep.

    ssh_sweep_test.py README KORVAN_RUN EXAMPLES_DIR
"""

import getpass
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from daemons import Failed, Skip, free_port, log_tail, run_test, seed_csv_problems, start, stop, wait_for
from readme_recipes import sweep_command

SEEDS = 12
HOSTS = ("node1", "node2")
SWEEP_TIMEOUT = 240


def write(path, text, mode=0o600):
    with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, mode), "w") as f:
        f.write(text)


def make_key(path):
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "korvan-test", "-f", path],
                   check=True)
    with open(path + ".pub") as f:
        return f.read().strip()


class SshServer:
    """sshd for the test hosts, and the client configuration that reaches it."""

    def __init__(self, folder, korvan_run_dir):
        self.folder = folder
        self.korvan_run_dir = korvan_run_dir
        self.port = free_port()
        self.client_config = os.path.join(folder, "ssh_config")
        self.log = os.path.join(folder, "sshd.log")
        self.process = None

    def home(self, host):
        return os.path.join(self.folder, "hosts", host)

    def __enter__(self):
        if os.geteuid() == 0 and not os.path.isdir("/run/sshd"):
            # The privilege separation folder that Debian's service would make.
            os.makedirs("/run/sshd", mode=0o755, exist_ok=True)
        f = self.folder
        host_key = make_key(os.path.join(f, "host_key"))
        user_key = make_key(os.path.join(f, "user_key"))
        write(os.path.join(f, "authorized_keys"), user_key + "\n")
        write(os.path.join(f, "known_hosts"), f"[127.0.0.1]:{self.port} {host_key}\n")
        for host in HOSTS:
            os.makedirs(self.home(host))
        # Every login runs its command in the home folder of the host it
        # named, so the two hosts share no files.
        login = os.path.join(f, "login")
        write(login, "#!/bin/sh\n"
                     f"HOME={os.path.join(f, 'hosts')}/$KORVAN_TEST_HOST\n"
                     f"PATH={self.korvan_run_dir}:$PATH\n"
                     "export HOME PATH\n"
                     "cd \"$HOME\" || exit 1\n"
                     "exec \"${SHELL:-/bin/sh}\" -c \"$SSH_ORIGINAL_COMMAND\"\n", 0o700)
        server_config = os.path.join(f, "sshd_config")
        write(server_config, "\n".join([
            f"Port {self.port}",
            "ListenAddress 127.0.0.1",
            f"HostKey {os.path.join(f, 'host_key')}",
            f"PidFile {os.path.join(f, 'sshd.pid')}",
            f"AuthorizedKeysFile {os.path.join(f, 'authorized_keys')}",
            "PubkeyAuthentication yes",
            "PasswordAuthentication no",
            "KbdInteractiveAuthentication no",
            "PermitRootLogin prohibit-password",
            f"AllowUsers {getpass.getuser()}",
            "UsePAM no",
            # The scratch folder lies in the world-writable /tmp.
            "StrictModes no",
            "AcceptEnv KORVAN_TEST_HOST",
            f"ForceCommand {login}",
            "LogLevel VERBOSE",
        ]) + "\n")
        hosts = "\n".join(f"Host {host}\n  SetEnv KORVAN_TEST_HOST={host}" for host in HOSTS)
        write(self.client_config, hosts + "\n" + "\n".join([
            "Host *",
            "  HostName 127.0.0.1",
            f"  Port {self.port}",
            f"  User {getpass.getuser()}",
            f"  IdentityFile {os.path.join(f, 'user_key')}",
            "  IdentitiesOnly yes",
            f"  UserKnownHostsFile {os.path.join(f, 'known_hosts')}",
            "  GlobalKnownHostsFile /dev/null",
            "  StrictHostKeyChecking yes",
            "  BatchMode yes",
            "  ConnectTimeout 10",
        ]) + "\n")

        self.process = start(["/usr/sbin/sshd", "-D", "-e", "-f", server_config], self.log)
        try:
            wait_for("sshd to accept a login", self._login_works, 30, interval=0.2, log=self.log)
        except Failed as refused:
            self.__exit__()
            if os.geteuid() != 0:
                # An ordinary user's account may be closed to ssh logins
                # (locked, or not allowed by the machine's rules).
                raise Skip(f"sshd does not let {getpass.getuser()} log in: {refused}") from None
            raise
        except BaseException:
            self.__exit__()
            raise
        return self

    def _login_works(self):
        if self.process.poll() is not None:
            raise Skip(f"sshd ended with status {self.process.returncode} at start-up{log_tail(self.log)}")
        done = subprocess.run(["ssh", "-F", self.client_config, HOSTS[0], "pwd"],
                              capture_output=True, text=True, timeout=30)
        return done.returncode == 0 and done.stdout.strip() == self.home(HOSTS[0])

    def __exit__(self, *exc):
        if self.process:
            stop(self.process)
        return False


def run_sweep(command, folder, server, korvan_run_dir, joblog):
    env = dict(os.environ,
               PATH=f"{korvan_run_dir}:{os.environ['PATH']}",
               PARALLEL_SSH=f"ssh -F {server.client_config}",
               PARALLEL=f"--joblog {joblog}")
    sweep = subprocess.Popen(["bash", "-c", command], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                             start_new_session=True)
    try:
        out, err = sweep.communicate(timeout=SWEEP_TIMEOUT)
    finally:
        if sweep.poll() is None:
            os.killpg(sweep.pid, signal.SIGKILL)
            sweep.wait()
    if sweep.returncode != 0:
        raise Failed(f"the sweep exited {sweep.returncode}:\n{err}{log_tail(server.log)}")


def hosts_in_joblog(joblog):
    with open(joblog) as f:
        rows = [line.rstrip("\n").split("\t") for line in f][1:]
    return {row[1] for row in rows}


def leftovers(home):
    """The files a host still holds, apart from parallel's own empty folders."""
    return [os.path.relpath(os.path.join(d, n), home) for d, _, names in os.walk(home) for n in names]


def check(readme, korvan_run, examples, folder):
    command = sweep_command(readme, "--sshlogin")
    for needed in ("--basefile", "--return", "--cleanup"):
        if needed not in command:
            raise Failed(f"the README's sweep across hosts has no {needed}: {command}")
    command = command.replace("seq 1 100", f"seq 1 {SEEDS}", 1)
    generations = command.split("--generations ")[1].split()[0]

    sweep_folder = os.path.join(folder, "sweep")
    os.makedirs(sweep_folder)
    for name in ("default.cfg", "xor.ts"):
        shutil.copy(os.path.join(examples, name), sweep_folder)
    korvan_run_dir = os.path.dirname(korvan_run)
    joblog = os.path.join(folder, "joblog")
    with SshServer(folder, korvan_run_dir) as server:
        run_sweep(command, sweep_folder, server, korvan_run_dir, joblog)
        remote_files = {host: leftovers(server.home(host)) for host in HOSTS}

    problems = seed_csv_problems(korvan_run, sweep_folder, SEEDS, generations,
                                 "seed-{seed}.csv did not come back")
    ran_on = hosts_in_joblog(joblog)
    for host in HOSTS:
        if host not in ran_on:
            problems.append(f"no seed ran on {host} (hosts in the job log: {sorted(ran_on)})")
        if remote_files[host]:
            problems.append(f"{host} still holds {sorted(remote_files[host])} after --cleanup")
    if problems:
        raise Failed("\n".join(problems))
    print(f"{SEEDS} seeds over {sorted(ran_on)}: every CSV equals its single run, the hosts are clean")


if __name__ == "__main__":
    sys.exit(run_test(check, "korvan-ssh-", programs=("sshd", "ssh", "ssh-keygen", "rsync", "parallel")))
