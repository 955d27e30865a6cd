"""A single-node Slurm cluster of its own in a scratch folder.

munged with a key made for the cluster and its own socket, slurmctld and
slurmd in the foreground on localhost, on free ports, with a configuration
that needs neither systemd nor cgroups (processes tracked as Linux
processes, no task plugin). Every Slurm command run through the cluster
reads that configuration (SLURM_CONF), so the machine's own Slurm setup, if
any, is never touched. Leaving the `with` block cancels the cluster's jobs
and stops exactly the processes the cluster started: the daemons, and
whatever the jobs left running, found by the cluster's configuration path in
their environment.
"""

import getpass
import os
import socket
import subprocess
import time

from daemons import Failed, Skip, free_port, kill_all, log_tail, processes_with_environment, require_programs
from daemons import start, stop, wait_for

NODE = "korvan1"
START_TIMEOUT = 60
# Job states after which a job does not run again by itself.
ENDED = {"COMPLETED", "FAILED", "CANCELLED", "TIMEOUT", "NODE_FAIL", "OUT_OF_MEMORY", "BOOT_FAIL", "DEADLINE",
         "PREEMPTED"}


class SlurmCluster:
    def __init__(self, folder, cpus):
        self.folder = folder
        self.cpus = cpus
        self.conf = os.path.join(folder, "slurm.conf")
        self.env = dict(os.environ, SLURM_CONF=self.conf)
        self.daemons = []

    def __enter__(self):
        require_programs("munged", "slurmctld", "slurmd", "sbatch", "srun", "scancel", "sinfo", "scontrol")
        if os.geteuid() != 0:
            raise Skip("slurmd must run as root to start jobs")
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def run(self, *command, check=True):
        """Runs a Slurm command against this cluster; its standard output."""
        done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=60)
        if check and done.returncode != 0:
            raise Failed(f"{' '.join(command)} exited {done.returncode}: {done.stderr.strip()}")
        return done.stdout

    def submit(self, folder, *options_and_script):
        """Submits a batch job from folder; its job id."""
        return self.run("sbatch", "--parsable", f"--chdir={folder}", *options_and_script).strip().split(";")[0]

    def jobs(self, job):
        """`scontrol show job` as one dictionary of fields per job, one per
        task of a job array (JobState, ExitCode, Restarts, ...)."""
        records = []
        for line in self.run("scontrol", "-o", "show", "job", str(job)).splitlines():
            fields = dict(word.partition("=")[::2] for word in line.split() if "=" in word)
            if fields:
                records.append(fields)
        return records

    def wait_until_done(self, job, timeout, each_poll=None):
        """Waits until the job, or every task of an array, has ended; the
        records of its tasks. each_poll, if given, sees the records of every
        poll before."""
        def ended():
            records = self.jobs(job)
            if each_poll:
                each_poll(records)
            return records if records and all(r["JobState"] in ENDED for r in records) else None
        return wait_for(f"job {job} to end", ended, timeout, interval=0.5,
                        log=os.path.join(self.folder, "log", "slurmctld.log"))

    def node_state(self):
        """The node's state as sinfo abbreviates it: idle, alloc, mix, comp, ..."""
        return self.run("sinfo", "-h", "-n", NODE, "-o", "%t", check=False).strip()

    def _path(self, *parts):
        return os.path.join(self.folder, *parts)

    def _start(self):
        for sub in ("munge", "state", "spool", "log"):
            os.makedirs(self._path(sub), mode=0o700, exist_ok=True)
        # 1 - munged, with a key of its own on a socket of its own.
        key = self._path("munge", "munge.key")
        with open(os.open(key, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600), "wb") as f:
            f.write(os.urandom(1024))
        socket_path = self._path("munge", "munge.socket")
        munge_log = self._path("log", "munged.log")
        self.daemons.append(start(["munged", "--foreground", "--force", f"--key-file={key}",
                                   f"--socket={socket_path}", f"--log-file={munge_log}",
                                   f"--pid-file={self._path('munge', 'munged.pid')}",
                                   f"--seed-file={self._path('munge', 'munged.seed')}"],
                                  self._path("log", "munged.out"), self.env))
        self._wait_alive("munged's socket", lambda: os.path.exists(socket_path), munge_log)

        # 2 - the configuration, then the controller and the node daemon.
        self._write_conf(socket_path)
        ctld_log = self._path("log", "slurmctld.log")
        self.controller_started = time.monotonic()
        self.daemons.append(start(["slurmctld", "-D", "-f", self.conf], self._path("log", "slurmctld.out"),
                                  self.env))
        self._wait_alive("slurmctld to answer", lambda: self.run("scontrol", "ping", check=False)
                         .find("is UP") >= 0, ctld_log)
        slurmd_log = self._path("log", "slurmd.log")
        self.daemons.append(start(["slurmd", "-D", "-N", NODE, "-f", self.conf],
                                  self._path("log", "slurmd.out"), self.env))
        self._wait_alive(f"node {NODE} to be idle",
                         lambda: self.node_state() == "idle",
                         slurmd_log)

    def _wait_alive(self, what, condition, log):
        """Waits for condition while every daemon started so far runs; one
        that ends cannot start on this machine, and its log says why."""
        def ready():
            for process in self.daemons:
                if process.poll() is not None:
                    raise Skip(f"{process.args[0]} ended with status {process.returncode} at start-up"
                               f"{log_tail(log)}{log_tail(self._path('log', process.args[0] + '.out'))}")
            return condition()
        wait_for(what, ready, START_TIMEOUT, log=log)

    def _write_conf(self, munge_socket):
        user = getpass.getuser()
        host = socket.gethostname().split(".")[0]
        lines = [
            "ClusterName=korvan-test",
            f"SlurmctldHost={host}(127.0.0.1)",
            f"SlurmUser={user}",
            f"SlurmdUser={user}",
            f"SlurmctldPort={free_port()}",
            f"SlurmdPort={free_port()}",
            "AuthType=auth/munge",
            "CredType=cred/munge",
            # A requeued job waits as long as a credential lives before it
            # starts again: 10 seconds, not two minutes.
            f"AuthInfo=socket={munge_socket},cred_expire=10",
            f"StateSaveLocation={self._path('state')}",
            f"SlurmdSpoolDir={self._path('spool')}",
            f"SlurmctldPidFile={self._path('slurmctld.pid')}",
            f"SlurmdPidFile={self._path('slurmd.pid')}",
            f"SlurmctldLogFile={self._path('log', 'slurmctld.log')}",
            f"SlurmdLogFile={self._path('log', 'slurmd.log')}",
            f"PlugStackConfig={self._path('plugstack.conf')}",
            "ProctrackType=proctrack/linuxproc",
            "TaskPlugin=task/none",
            "SelectType=select/cons_tres",
            "SelectTypeParameters=CR_CPU",
            "SchedulerType=sched/backfill",
            # Jobs that become eligible by time (a requeued job) start within
            # seconds, not at the next minute's scheduling pass.
            "SchedulerParameters=sched_interval=2",
            "JobAcctGatherType=jobacct_gather/none",
            "AccountingStorageType=accounting_storage/none",
            "JobCompType=jobcomp/none",
            "MpiDefault=none",
            "SwitchType=switch/none",
            "ReturnToService=2",
            "SlurmdParameters=config_overrides",
            "MinJobAge=600",
            f"NodeName={NODE} NodeAddr=127.0.0.1 NodeHostname={host} CPUs={self.cpus} State=UNKNOWN",
            f"PartitionName=korvan Nodes={NODE} Default=YES MaxTime=INFINITE State=UP",
        ]
        with open(self._path("plugstack.conf"), "w"):
            pass
        with open(self.conf, "w") as f:
            f.write("\n".join(lines) + "\n")

    def _stop(self):
        if len(self.daemons) >= 2:
            self.run("scancel", "--full", "--user", getpass.getuser(), check=False)
        for process in reversed(self.daemons):
            stop(process)
        kill_all(processes_with_environment(f"SLURM_CONF={self.conf}"))
