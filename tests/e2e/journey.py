#!/usr/bin/env python3
"""A user's journey through korvan on a real X server.

    journey.py --build BUILD --out DIR

Starts korvan from a copy of the examples on a private Xvfb display with
Qt's xcb platform and drives it with real X input. Every step waits for what
it expects with a deadline, saves a screenshot into DIR and, when it fails,
says which step and what it saw, and keeps a screenshot of the whole screen.
Exit status 0 when every step passed.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from xsession import Image, StepFailed, XSession, wait_for

PANEL_CAPTION = "Korvan - Neural Network Visualization Tool"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Controls:
    """The panel's controls as korvan-snapshot lists them, by caption."""

    def __init__(self, lines):
        self.rects = []
        for line in lines:
            fields = line.split("\t")
            if fields[0] == "control":
                self.rects.append((fields[2], tuple(int(v) for v in fields[3:7])))

    def rect(self, caption):
        for text, rect in self.rects:
            if text == caption:
                return rect
        raise StepFailed(f"the panel has no control {caption!r}")

    def right_of(self, caption):
        """The label that stands right of a button on its row."""
        x, y, w, _ = self.rect(caption)
        for _, rect in self.rects:
            if rect[0] == x + w and rect[1] == y:
                return rect
        raise StepFailed(f"no label right of {caption!r}")


class Journey:
    def __init__(self, build, out):
        self.build = os.path.abspath(build)
        self.out = os.path.abspath(out)
        self.step_number = 0
        self.korvan = None
        self.panel = None

    # Set-up: the state the offscreen platform draws, and korvan on X.

    def prepare(self):
        shutil.rmtree(self.out, ignore_errors=True)
        self.work = os.path.join(self.out, "work")
        shutil.copytree(os.path.join(SOURCE, "examples"), self.work)
        self.home = os.path.join(self.out, "home")
        os.makedirs(self.home)
        offscreen = os.path.join(self.out, "offscreen")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=self.home)
        env.pop("QT_SCALE_FACTOR", None)
        listing = subprocess.run(
            [os.path.join(self.build, "tools", "korvan-snapshot"), "--config",
             os.path.join(self.work, "default.cfg"), "--out", offscreen],
            env=env, check=True, capture_output=True, text=True, timeout=60).stdout.splitlines()
        self.controls = Controls(listing)
        self.offscreen_panel = Image.load(os.path.join(offscreen, "panel.png"))

    def start_korvan(self, x):
        self.stderr_path = os.path.join(self.out, "korvan-stderr.txt")
        with open(self.stderr_path, "w") as stderr:
            self.korvan = subprocess.Popen([os.path.join(self.build, "panel", "korvan")], cwd=self.work,
                                           env=x.env(HOME=self.home), stdout=subprocess.DEVNULL,
                                           stderr=stderr)

    def shot(self, x, window, name):
        """A screenshot named after the step; a later one of the same name
        replaces it, so the last state seen is kept."""
        return x.screenshot(window, os.path.join(self.out, f"step{self.step_number}-{name}.png"))

    def panel_client(self, x, name):
        """The panel's client area (below the menu bar) as the screen shows it."""
        image = self.shot(x, self.panel, name)
        top = image.height - self.offscreen_panel.height
        return image.crop(0, top, self.offscreen_panel.width, self.offscreen_panel.height), top

    def click_control(self, x, caption):
        left, top, _, _ = x.geometry(self.panel)
        cx, cy, w, h = self.controls.rect(caption)
        x.click(left + cx + w // 2, top + self.menu_height + cy + h // 2)

    # The steps.

    def step_panel_maps(self, x):
        self.panel = x.wait_for_window("^" + PANEL_CAPTION + "$")
        if x.window_name(self.panel) != PANEL_CAPTION:
            raise StepFailed(f"caption {x.window_name(self.panel)!r}")
        left, top, width, height = x.geometry(self.panel)
        if (left, top) != (100, 100) or width != self.offscreen_panel.width or height <= self.offscreen_panel.height:
            raise StepFailed(f"panel at {left},{top} size {width}x{height}; expected 100,100 and a client area of "
                             f"{self.offscreen_panel.width}x{self.offscreen_panel.height} below the menu bar")
        # The window may still be painting: the pixels must come to equal
        # the offscreen rendering, and then stay so.
        seen = {}

        def equal():
            client, self.menu_height = self.panel_client(x, "panel")
            seen["differing"] = client.differing_pixels(self.offscreen_panel)
            return seen["differing"] == 0
        try:
            wait_for("the panel's pixels to equal the offscreen rendering", equal, timeout=20)
        except StepFailed as failure:
            raise StepFailed(f"{failure}: {seen.get('differing')} pixels differ") from None

    def generation_pixels(self, x, name):
        client, _ = self.panel_client(x, name)
        return client.crop(*self.controls.right_of("Generation:"))

    def step_run_pause_run(self, x):
        start = self.generation_pixels(x, "generation-0")
        self.click_control(x, "Run")
        first = wait_for("the generation number to change after Run",
                         lambda: self.changed(x, start, "running"))
        wait_for("the generation number to keep changing", lambda: self.changed(x, first, "running"))
        self.click_control(x, "Pause")
        paused = wait_for("the generation number to stand still after Pause",
                          lambda: self.still(x, "paused"), timeout=20)
        self.click_control(x, "Run")
        wait_for("the generation number to change after Run again", lambda: self.changed(x, paused, "running-again"))

    def changed(self, x, before, name):
        now = self.generation_pixels(x, name)
        return now if now.rgb != before.rgb else None

    def still(self, x, name, seconds=1.0):
        """The generation number's pixels when they stayed the same for a
        while, or None when they changed within it."""
        first = self.generation_pixels(x, name)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.generation_pixels(x, name).rgb != first.rgb:
                return None
        return first

    def step_close(self, x):
        self.shot(x, self.panel, "before-close")
        x.close(self.panel)
        closed = time.monotonic()
        try:
            status = self.korvan.wait(timeout=2.0)
        except subprocess.TimeoutExpired:
            raise StepFailed("korvan still runs 2 s after its panel was closed") from None
        if status != 0:
            raise StepFailed(f"korvan ended with status {status}")
        x.screenshot("root", os.path.join(self.out, "step7-closed.png"))
        if x.windows_named("^Korvan"):
            raise StepFailed("a Korvan window is still mapped")
        with open(self.stderr_path) as stderr:
            errors = stderr.read()
        if errors:
            raise StepFailed(f"korvan wrote on stderr:\n{errors}")
        print(f"  korvan ended {time.monotonic() - closed:.2f} s after the close")

    def steps(self):
        return [
            (1, "the panel maps with its caption and size and shows the offscreen pixels", self.step_panel_maps),
            (2, "Run changes the generation number, Pause stops it, Run goes on", self.step_run_pause_run),
            (7, "closing the panel ends korvan with status 0 and a clean stderr", self.step_close),
        ]

    def run(self):
        self.prepare()
        passed = failed = 0
        began = time.monotonic()
        with XSession() as x:
            self.start_korvan(x)
            try:
                for number, title, step in self.steps():
                    t = time.monotonic()
                    self.step_number = number
                    try:
                        step(x)
                    except (StepFailed, subprocess.SubprocessError) as failure:
                        failed += 1
                        print(f"step {number} FAILED: {title}\n  {failure}")
                        self.keep_failure(x, number)
                        break
                    passed += 1
                    print(f"step {number} passed: {title} ({time.monotonic() - t:.1f} s)")
            finally:
                if self.korvan.poll() is None:
                    self.korvan.kill()
                    self.korvan.wait()
        print(f"journey took {time.monotonic() - began:.1f} s; screenshots in {self.out}")
        print(f"{passed} passed, {failed} failed")
        return failed == 0 and passed == len(self.steps())

    def keep_failure(self, x, number):
        path = os.path.join(self.out, f"step{number}-failed.png")
        try:
            x.screenshot("root", path)
            print(f"  the screen at the failure: {path}")
        except (StepFailed, subprocess.SubprocessError):
            print("  no screenshot of the failure could be taken")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    return 0 if Journey(args.build, args.out).run() else 1


if __name__ == "__main__":
    sys.exit(main())
