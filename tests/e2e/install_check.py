#!/usr/bin/env python3
"""An installed korvan starts as a desktop application would.

    install_check.py --build BUILD

Installs BUILD into a fresh prefix, checks what was installed and that
desktop-file-validate accepts the entry, then starts the entry's command on
a private X server from an empty folder with an empty home folder, as a
desktop menu would: the panel must appear on the user's configuration made
from the installed examples, and end with status 0 when closed. Exit status
77 (skipped) when a tool it needs is not installed.
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

from xsession import Image, StepFailed, XSession, wait_for

TOOLS = ["cmake", "desktop-file-validate", "Xvfb", "xdotool", "xwininfo", "import", "/usr/bin/convert"]
INSTALLED = [
    "bin/korvan", "bin/korvan-run",
    "share/korvan/examples/default.cfg", "share/korvan/examples/xor.ts",
    "share/applications/korvan.desktop",
    "share/icons/hicolor/scalable/apps/korvan.svg", "share/icons/hicolor/48x48/apps/korvan.png",
]


def desktop_entry(path):
    """The keys of a desktop file's [Desktop Entry] group."""
    keys, group = {}, None
    with open(path) as entry:
        for line in entry:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                keys[key.strip()] = value.strip()
    return keys


def check_installed(prefix):
    missing = [f for f in INSTALLED if not os.path.isfile(os.path.join(prefix, f))]
    if missing:
        raise StepFailed(f"not installed: {', '.join(missing)}")
    for program in ("bin/korvan", "bin/korvan-run"):
        if not os.access(os.path.join(prefix, program), os.X_OK):
            raise StepFailed(f"{program} is not executable")
    icon = Image.load(os.path.join(prefix, "share/icons/hicolor/48x48/apps/korvan.png"))
    if (icon.width, icon.height) != (48, 48):
        raise StepFailed(f"the 48-pixel icon is {icon.width}x{icon.height}")
    with open(os.path.join(prefix, "share/icons/hicolor/scalable/apps/korvan.svg")) as svg:
        if "<svg" not in svg.read():
            raise StepFailed("the scalable icon is no SVG")
    entry = os.path.join(prefix, "share/applications/korvan.desktop")
    validation = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    if validation.returncode != 0 or validation.stdout or validation.stderr:
        raise StepFailed(f"desktop-file-validate: {validation.stdout}{validation.stderr}")
    keys = desktop_entry(entry)
    if keys.get("Icon") != "korvan":
        raise StepFailed(f"the entry's icon is {keys.get('Icon')!r}, not the installed korvan")
    return shlex.split(keys["Exec"])


def check_batch_runner(prefix, work):
    out = subprocess.run([os.path.join(prefix, "bin/korvan-run"), "--generations", "2", "--config",
                          os.path.join(prefix, "share/korvan/examples/default.cfg")],
                         cwd=work, capture_output=True, text=True, timeout=60)
    if out.returncode != 0 or len(out.stdout.splitlines()) != 3:
        raise StepFailed(f"installed korvan-run: status {out.returncode}\n{out.stdout}{out.stderr}")


def start_from_entry(prefix, command, work, home):
    with XSession() as x:
        env = x.env(HOME=home, PATH=os.path.join(prefix, "bin") + os.pathsep + os.environ["PATH"])
        env.pop("XDG_CONFIG_HOME", None)
        stderr_path = os.path.join(work, "stderr.txt")
        with open(stderr_path, "w") as stderr:
            korvan = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=stderr)
        try:
            panel = x.wait_for_window("^Korvan - Neural Network Visualization Tool$", timeout=30)
            if x.windows_named("Korvan cannot start"):
                raise StepFailed("korvan says it cannot start")
            config = os.path.join(home, ".config", "korvan")
            for name in ("default.cfg", "xor.ts"):
                if not os.path.isfile(os.path.join(config, name)):
                    raise StepFailed(f"no {name} in {config}")
            x.close(panel)
            status = korvan.wait(timeout=10)
        finally:
            if korvan.poll() is None:
                korvan.kill()
                korvan.wait()
            with open(stderr_path) as stderr:
                errors = stderr.read()
            if errors:
                print(f"korvan wrote on stderr:\n{errors}")
        if status != 0:
            raise StepFailed(f"korvan ended with status {status}")
        if errors:
            raise StepFailed("korvan wrote on stderr")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    absent = [tool for tool in TOOLS if not shutil.which(tool)]
    if absent:
        print(f"skipped: {', '.join(absent)} not installed (scripts/install-deps installs them)")
        return 77
    root = tempfile.mkdtemp(prefix="korvan-install-")
    try:
        prefix, work, home = (os.path.join(root, name) for name in ("prefix", "work", "home"))
        os.makedirs(work)
        os.makedirs(home)
        subprocess.run(["cmake", "--install", args.build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        command = check_installed(prefix)
        check_batch_runner(prefix, work)
        start_from_entry(prefix, command, work, home)
        print(f"installed into a fresh prefix, validated, started from its entry: {' '.join(command)}")
        return 0
    except StepFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
