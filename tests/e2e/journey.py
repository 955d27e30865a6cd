#!/usr/bin/env python3
"""A user's journey through korvan on a real X server.

    journey.py --build BUILD --out DIR [--scale-factor 2]

Starts korvan from a copy of the examples on a private Xvfb display with
Qt's xcb platform and drives it with real X input. Every step waits for what
it expects with a deadline, saves a screenshot into DIR and, when it fails,
says which step and what it saw, and keeps a screenshot of the whole screen.
With --scale-factor 2 korvan and its offscreen reference run at a device
pixel ratio of 2 (QT_SCALE_FACTOR), as on a high-density screen, and the
journey is the panel's part of it: it maps twice as large with the offscreen
pixels, runs, and closes. Exit status 0 when every step passed.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from xsession import Image, StepFailed, XSession, wait_for

PANEL_CAPTION = "Korvan - Neural Network Visualization Tool"
# The network editor draws a weight's line gray beyond its coloured share.
LINE_GRAY = (64, 64, 64)
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The generation numbers korvan-snapshot draws the panel's label for, so that
# the journey can read the number off the screen.
LABELLED_GENERATIONS = 60


def read_text(path):
    """A file's text, or "" once it is gone (a thread that has ended)."""
    try:
        with open(path) as file:
            return file.read()
    except OSError:
        return ""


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


def layout(lines, kind):
    """The rows of one kind that korvan-snapshot printed, as tuples of ints."""
    return [tuple(int(float(v)) if "." in v else int(v) for v in line.split("\t")[1:])
            for line in lines if line.startswith(kind + "\t")]


def frame_left(image, y, length):
    """x of the first white run of at least length pixels along row y (the
    top edge of a thumbnail's frame), or None."""
    run = 0
    for x in range(image.width):
        run = run + 1 if image.pixel(x, y) == (255, 255, 255) else 0
        if run == length:
            return x - length + 1
    return None


def client_area(image, client_width, client_height):
    """The client area of a window's screenshot: below its menu bar."""
    return image.crop(0, image.height - client_height, client_width, client_height)


def share_end(image, p1, p2):
    """How far along a weight line from p1 its coloured share reaches: the
    last point that still has the colour the line starts with."""
    length = max(abs(p2[0] - p1[0]), abs(p2[1] - p1[1]))
    point = lambda s: (p1[0] + (p2[0] - p1[0]) * s // length, p1[1] + (p2[1] - p1[1]) * s // length)
    start = image.pixel(*point(2))
    last = 0
    # A weight near 0 has a share too short to sample: the line is gray
    # from its start, and the handle sits at p1.
    if start == LINE_GRAY:
        return last, length, point
    for s in range(2, length + 1):
        x, y = point(s)
        # Drawn lines and sampled ones may differ by a pixel.
        if any(image.pixel(x + dx, y + dy) == start for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            last = s
    return last, length, point


class Journey:
    def __init__(self, build, out, scale_factor=1):
        self.build = os.path.abspath(build)
        self.out = os.path.abspath(out)
        self.scale = scale_factor
        # How korvan and its offscreen reference are scaled.
        self.scaling = {"QT_SCALE_FACTOR": str(scale_factor)} if scale_factor != 1 else {}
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
        # The panel as start-up leaves it; the views' layout, which depends
        # on the shapes of the network and the history, after a few
        # generations.
        listing = self.snapshot(0, "offscreen", "--generation-labels", str(LABELLED_GENERATIONS))
        self.controls = Controls(listing)
        self.offscreen_panel = Image.load(os.path.join(self.out, "offscreen", "panel.png"))
        self.generation_labels = {}
        if self.scale == 1:
            for n in range(LABELLED_GENERATIONS + 1):
                picture = Image.load(os.path.join(self.out, "offscreen", f"generation-label-{n}.png"))
                self.generation_labels[picture.rgb] = n
        self.views = self.snapshot(5, "offscreen-5")
        self.client_sizes = {fields[1]: (int(fields[3]), int(fields[4]))
                             for fields in (line.split("\t") for line in self.views) if fields[0] == "window"}

    def snapshot(self, generations, folder, *options, config="default.cfg"):
        """What korvan-snapshot draws offscreen after that many generations
        of a configuration of the examples, and the lines it prints."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=self.home)
        env.pop("QT_SCALE_FACTOR", None)
        env.update(self.scaling)
        return subprocess.run(
            [os.path.join(self.build, "tools", "korvan-snapshot"), "--config",
             os.path.join(self.work, config), "--out", os.path.join(self.out, folder),
             "--generations", str(generations), *options],
            env=env, check=True, capture_output=True, text=True, timeout=60).stdout.splitlines()

    def start_korvan(self, x):
        self.stderr_path = os.path.join(self.out, "korvan-stderr.txt")
        with open(self.stderr_path, "w") as stderr:
            self.korvan = subprocess.Popen([os.path.join(self.build, "panel", "korvan")], cwd=self.work,
                                           env=x.env(HOME=self.home, **self.scaling),
                                           stdout=subprocess.DEVNULL,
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
        cx, cy, w, h = (v * self.scale for v in self.controls.rect(caption))
        x.click(left + cx + w // 2, top + self.menu_height + cy + h // 2)

    # Windows besides the panel.

    def place(self, x, window, left, top):
        """Moves a window to a free part of the screen, as a user would, so
        that no other window covers what is read from it."""
        x.run("xdotool", "windowmove", "--sync", str(window), str(left), str(top))
        wait_for(f"window {window} to move", lambda: (x.geometry(window) or (None, None))[:2] == (left, top))

    def client(self, x, window, kind, name):
        width, height = self.client_sizes[kind]
        return client_area(self.shot(x, window, name), width, height)

    def settled(self, x, window, kind, name):
        """The client area once two screenshots in a row agree."""
        last = {}

        def same():
            now = self.client(x, window, kind, name)
            before, last["image"] = last.get("image"), now
            return now if before is not None and before.rgb == now.rgb else None
        return wait_for(f"the {kind} window to finish painting", same)

    def click_client(self, x, window, kind, point):
        left, top, _, height = x.geometry(window)
        x.click(left + point[0], top + height - self.client_sizes[kind][1] + point[1])

    def screen_point(self, x, window, kind, point):
        left, top, _, height = x.geometry(window)
        return (left + point[0], top + height - self.client_sizes[kind][1] + point[1])

    def menu_command(self, x, window, kind, menu_key, item_key):
        """Chooses a menu item with the keyboard: Alt and the menu's letter,
        and once the menu shows over the window, the item's letter."""
        before = self.settled(x, window, kind, "before-menu")
        x.run("xdotool", "windowfocus", "--sync", str(window))
        x.run("xdotool", "key", "--clearmodifiers", "alt+" + menu_key)
        wait_for(f"the menu of Alt+{menu_key} to open",
                 lambda: self.client(x, window, kind, "menu").rgb != before.rgb)
        x.run("xdotool", "key", "--clearmodifiers", item_key)

    def changes_twice(self, x, window, kind, name, what):
        first = self.client(x, window, kind, name)
        second = wait_for(what, lambda: (lambda now: now if now.rgb != first.rgb else None)(
            self.client(x, window, kind, name)))
        wait_for(what + " again", lambda: self.client(x, window, kind, name).rgb != second.rgb)

    # The steps.

    def step_panel_maps(self, x):
        self.panel = x.wait_for_window("^" + PANEL_CAPTION + "$")
        if x.window_name(self.panel) != PANEL_CAPTION:
            raise StepFailed(f"caption {x.window_name(self.panel)!r}")
        left, top, width, height = x.geometry(self.panel)
        place = 100 * self.scale
        if (left, top) != (place, place) or width != self.offscreen_panel.width or \
                height <= self.offscreen_panel.height:
            raise StepFailed(f"panel at {left},{top} size {width}x{height}; expected {place},{place} and a client "
                             f"area of {self.offscreen_panel.width}x{self.offscreen_panel.height} below the menu bar")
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
        return client.crop(*(v * self.scale for v in self.controls.right_of("Generation:")))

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

    def generation_number(self, x, name):
        """The generation number the panel shows, read by matching its
        label's pixels with the offscreen pictures of each number; None while
        they match none (a number beyond them, or a paint under way)."""
        return self.generation_labels.get(self.generation_pixels(x, name).rgb)

    def read_generation(self, x, name):
        number = wait_for("a generation number the journey can read",
                          lambda: (lambda n: (n,) if n is not None else None)(self.generation_number(x, name)))
        return number[0]

    def step_pace_and_step(self, x):
        # 1. A new run at 10 generations per second, chosen in the ES menu.
        self.click_control(x, "Pause")
        self.click_control(x, "Reset")
        wait_for("generation 0 after Reset", lambda: self.generation_number(x, "reset") == 0)
        self.menu_command(x, self.panel, "panel", "e", "0")
        self.click_control(x, "Run")
        # 2. About ten generations a second.
        first, began = self.read_generation(x, "paced"), time.monotonic()
        time.sleep(max(0.0, 1.5 - (time.monotonic() - began)))
        second, seconds = self.read_generation(x, "paced"), time.monotonic() - began
        if not 5 <= second - first <= 25:
            raise StepFailed(f"at 10 per second the generation went from {first} to {second} in {seconds:.1f} s")
        # 3. From paused, Step makes exactly one generation.
        self.click_control(x, "Pause")
        paused = wait_for("the generation number to stand still after Pause",
                          lambda: self.still(x, "paused", 0.5))
        before = self.generation_labels.get(paused.rgb)
        if before is None:
            raise StepFailed("the paused generation number matches no offscreen picture")
        self.menu_command(x, self.panel, "panel", "e", "t")
        wait_for("the generation number to change after Step",
                 lambda: self.generation_number(x, "stepped") not in (None, before))
        stepped = wait_for("the generation number to stand still after Step",
                           lambda: self.still(x, "stepped", 0.5))
        after = self.generation_labels.get(stepped.rgb)
        if after != before + 1:
            raise StepFailed(f"Step went from generation {before} to {after}")
        print(f"  at 10 per second generation {first} to {second} in {seconds:.1f} s; Step {before} to {after}")
        # 4. Back to full speed with its shortcut, for the steps that follow:
        #    within a second the number is past all the pictures.
        x.run("xdotool", "windowfocus", "--sync", str(self.panel))
        x.run("xdotool", "key", "--clearmodifiers", "ctrl+0")
        self.click_control(x, "Run")
        time.sleep(1.0)
        running = lambda: self.still(x, "full-speed", 0.2) is None
        wait_for(f"the generation number to pass {LABELLED_GENERATIONS} at full speed",
                 lambda: self.generation_number(x, "full-speed") is None and running())

    def step_plot(self, x):
        kind = "plot"
        # The plot opens on a new run and watches it from its start: once
        # tens of thousands of generations share the plot's columns, the
        # maximum curve of a solved exclusive-or lies under the minimum.
        self.click_control(x, "Reset")
        self.click_control(x, "Plot")
        self.plot = x.wait_for_window("^ES Graph$")
        self.place(x, self.plot, 100, 720)
        self.click_control(x, "Run")
        red, green = bytes((255, 0, 0)), bytes((0, 255, 0))
        wait_for("the maximum (red) and minimum (green) curves",
                 lambda: (lambda image: red in image.colours() and green in image.colours())(
                     self.client(x, self.plot, kind, "curves")))
        self.changes_twice(x, self.plot, kind, "growing", "the curves to grow")

    def step_network_editor(self, x):
        kind = "network-editor"
        self.click_control(x, "Best:")
        # The run steps through a generation one idle call at a time, and the
        # click is taken between two of them. Between a generation's merge
        # and its renumbering the best parent may be a child that has no
        # lineage yet, whose name is G-1N-1; once the exclusive-or is solved
        # almost every merge puts such a child first.
        self.editor = x.wait_for_window(r"^Network Editor - (G[0-9]+N[0-9]+|G-1N-1)$")
        self.place(x, self.editor, 900, 100)
        before = self.settled(x, self.editor, kind, "opened")
        # 1. A click on a node shows its input and activation below the
        #    network, where nothing else is drawn.
        nodes = layout(self.views, "node")
        radius = nodes[0][3]
        below = max(n[2] for n in nodes) + radius + 2
        self.click_client(x, self.editor, kind, nodes[0][1:3])
        band = lambda image: image.crop(0, below, image.width, image.height - below).rgb
        wait_for("the node information to show below the network",
                 lambda: band(self.client(x, self.editor, kind, "node-selected")) != band(before))
        # 2. A drag on a weight's handle (the end of its coloured share,
        #    found on the screen) turns the caption into the fitness. The
        #    press stays clear of the nodes, within reach of the handle.
        _, x1, y1, x2, y2 = layout(self.views, "weight")[0]
        image = self.client(x, self.editor, kind, "before-drag")
        reach, length, point = share_end(image, (x1, y1), (x2, y2))
        margin = min(length // 2, radius * 2 // 3 + 1)
        press = point(min(max(reach, margin), length - margin))
        target = (press[0], press[1] + (8 if press[1] < (y1 + y2) // 2 else -8))
        x.drag(self.screen_point(x, self.editor, kind, press), self.screen_point(x, self.editor, kind, target))
        self.shot(x, self.editor, "dragged")
        wait_for("the caption to show the fitness after the drag",
                 lambda: re.fullmatch(r"[0-9]+\.[0-9]+", x.window_name(self.editor)))
        # 3. Network > BackProp trains in the background.
        self.menu_command(x, self.editor, kind, "n", "b")
        self.backprop = x.wait_for_window("^Backprop Control$")
        self.place(x, self.backprop, 900, 450)
        self.changes_twice(x, self.backprop, "backprop-control", "training",
                           "the iteration count to rise")
        # 4. With the training paused, View > Follow Best shows the run's
        #    best again, and the next generation's after it.
        self.click_client(x, self.backprop, "backprop-control", (60, 137))
        self.menu_command(x, self.editor, kind, "v", "f")
        best = r"Network Editor - (G[0-9]+N[0-9]+|G-1N-1)"
        followed = wait_for("the caption to name the run's best after Follow Best",
                            lambda: (lambda name: name if re.fullmatch(best, name) else None)(
                                x.window_name(self.editor)))
        wait_for("the caption to follow the next generation's best",
                 lambda: x.window_name(self.editor) != followed)

    def step_generations(self, x):
        kind = "generations"
        self.click_control(x, "Generation:")
        self.generations = x.wait_for_window("^Generations$")
        self.place(x, self.generations, 1250, 100)
        before = self.settled(x, self.generations, kind, "opened")
        yellow, green = bytes((255, 255, 0)), bytes((0, 255, 0))
        count = lambda image, colour: sum(1 for i in range(0, len(image.rgb), 3) if image.rgb[i:i + 3] == colour)
        if count(before, yellow):
            raise StepFailed("a thumbnail is framed in yellow before any was selected")
        # A survivor of the fourth row: its ancestry reaches up three rows.
        # A long run's row labels are wider than those of the offscreen
        # reference and push the thumbnails right: the row's frame says by
        # how much.
        _, tx, ty, tw, th = layout(self.views, "thumbnail")[30]
        left = frame_left(before, ty - 1, tw)
        if left is None:
            raise StepFailed(f"no thumbnail frame along row y {ty - 1}")
        self.click_client(x, self.generations, kind, (left + 1 + tw // 2, ty + th // 2))
        seen = {}

        def traced():
            now = self.client(x, self.generations, kind, "selected")
            seen["yellow"], seen["green"] = count(now, yellow), count(now, green)
            return seen["yellow"] > 0 and seen["green"] > count(before, green)
        try:
            wait_for("the yellow frame and the green ancestry", traced)
        except StepFailed as failure:
            raise StepFailed(f"{failure}: {seen}") from None
        self.menu_command(x, self.generations, kind, "n", "v")
        self.tree = x.wait_for_window(r"^Family Tree - G[0-9]+N[0-9]+$")
        self.place(x, self.tree, 1250, 450)
        self.settled(x, self.tree, "family-tree", "opened")

    def step_reset(self, x):
        windows = {"panel": self.panel, "plot": self.plot, "network editor": self.editor,
                   "backprop control": self.backprop, "generations": self.generations, "family tree": self.tree}
        self.click_control(x, "Reset")
        # A reset leaves the run stopped on a new generation 0 with no
        # statistics: the plot draws no curves, exactly as offscreen.
        empty_plot = Image.load(os.path.join(self.out, "offscreen", "plot.png"))
        seen = {}

        def plot_empty():
            seen["differing"] = self.client(x, self.plot, "plot", "plot-after-reset").differing_pixels(empty_plot)
            return seen["differing"] == 0
        try:
            wait_for("the plot to show the new run without curves", plot_empty)
        except StepFailed as failure:
            raise StepFailed(f"{failure}: {seen.get('differing')} pixels differ") from None
        # The generations window shows the new run's generation 0 alone:
        # the place of the second row is empty, and nothing is selected.
        thumbnails = layout(self.views, "thumbnail")
        row0 = thumbnails[0]
        row1 = [t for t in thumbnails if t[2] > row0[2]][0]

        def one_row():
            image = self.client(x, self.generations, "generations", "generations-after-reset")
            second = image.crop(0, row1[2] - 2, image.width, row1[4] + 4)
            first = image.crop(row0[1], row0[2], row0[3], row0[4])
            return len(second.colours()) == 1 and len(first.colours()) > 1 and \
                bytes((255, 255, 0)) not in image.colours()
        wait_for("the generations window to show generation 0 of the new run alone", one_row)
        if self.korvan.poll() is not None:
            raise StepFailed(f"korvan ended with status {self.korvan.returncode}")
        gone = [name for name, window in windows.items() if x.geometry(window) is None]
        if gone:
            raise StepFailed(f"windows gone after the reset: {', '.join(gone)}")
        x.screenshot("root", os.path.join(self.out, f"step{self.step_number}-screen.png"))

    def step_load_csv(self, x):
        # The panel of a configuration that names iris.csv shows the problem
        # text the import must give: the problem named after the file, its
        # four inputs, one output for each species and the 150 flowers.
        self.snapshot(0, "offscreen-iris-csv", config="iris-csv.cfg")
        expected = Image.load(os.path.join(self.out, "offscreen-iris-csv", "panel.png")).crop(
            *self.controls.right_of("Problem:"))
        problem_text = lambda name: self.panel_client(x, name)[0].crop(*self.controls.right_of("Problem:"))
        if problem_text("before-load").rgb == expected.rgb:
            raise StepFailed("the panel shows the iris problem before it was loaded")
        # 1. File > Load Problem, and the file's path typed into the dialog.
        #    Enter may first close the completer's list of names.
        self.menu_command(x, self.panel, "panel", "f", "p")
        chooser = x.wait_for_window("^Open Training File$")
        x.run("xdotool", "windowfocus", "--sync", str(chooser))
        x.run("xdotool", "type", "--delay", "10", os.path.join(self.work, "iris.csv"))
        x.run("xdotool", "key", "Return")

        def import_dialog():
            found = x.windows_named("^CSV Import$")
            if not found and x.windows_named("^Open Training File$"):
                x.run("xdotool", "key", "Return")
            return found[0] if found else None
        dialog = wait_for("the CSV import dialog after the file was chosen", import_dialog, interval=1.0)
        # 2. OK (the default button) imports with the last column, the
        #    species, as the target and the inputs scaled.
        self.shot(x, dialog, "import-dialog")
        x.run("xdotool", "windowfocus", "--sync", str(dialog))
        x.run("xdotool", "key", "--clearmodifiers", "Return")
        wait_for("the import dialog to close", lambda: x.geometry(dialog) is None)
        seen = {}

        def shows_iris():
            seen["differing"] = problem_text("after-load").differing_pixels(expected)
            return seen["differing"] == 0
        try:
            wait_for("the problem text to show the imported iris flowers", shows_iris)
        except StepFailed as failure:
            raise StepFailed(f"{failure}: {seen.get('differing')} pixels differ") from None
        # 3. The load started a new run at generation 0; Run makes it go on.
        wait_for("generation 0 after the load", lambda: self.generation_number(x, "loaded") == 0)
        start = self.generation_pixels(x, "loaded")
        self.click_control(x, "Run")
        first = wait_for("the generation number to change after Run", lambda: self.changed(x, start, "iris-running"))
        wait_for("the generation number to keep changing", lambda: self.changed(x, first, "iris-running"))

    def step_threads(self, x):
        # ES > 4 Threads on the iris run, chosen while it is paused: the
        # children go to a batch thread of their own and (with processors
        # enough) three more workers beside it, and Pause and Run act as on
        # one thread.
        # The batch thread names itself, and its workers take its name; the
        # team leaves one processor to the message loop, and a team of one
        # is the loop alone.
        team = min(4, max(len(os.sched_getaffinity(0)) - 1, 1))
        expected = team if team > 1 else 0
        batch_threads = lambda: sum(1 for task in os.listdir(f"/proc/{self.korvan.pid}/task")
                                    if read_text(f"/proc/{self.korvan.pid}/task/{task}/comm") == "korvan-batch\n")
        if batch_threads() != 0:
            raise StepFailed(f"{batch_threads()} batch threads before ES > 4 Threads")
        self.click_control(x, "Pause")
        paused = wait_for("the generation number to stand still after Pause",
                          lambda: self.still(x, "one-thread-paused"), timeout=20)
        self.menu_command(x, self.panel, "panel", "e", "4")
        self.click_control(x, "Run")
        first = wait_for("the generation number to change on 4 threads",
                         lambda: self.changed(x, paused, "four-threads"))
        wait_for("the generation number to keep changing on 4 threads",
                 lambda: self.changed(x, first, "four-threads"))
        wait_for(f"the batch thread and its workers, {expected} threads", lambda: batch_threads() == expected)
        self.click_control(x, "Pause")
        paused = wait_for("the generation number to stand still after Pause on 4 threads",
                          lambda: self.still(x, "four-threads-paused"), timeout=20)
        self.click_control(x, "Run")
        wait_for("the generation number to change after Run on 4 threads",
                 lambda: self.changed(x, paused, "four-threads-again"))
        print(f"  {batch_threads()} threads named korvan-batch")

    def step_close(self, x):
        self.shot(x, self.panel, "before-close")
        x.close(self.panel)
        closed = time.monotonic()
        try:
            status = self.korvan.wait(timeout=2.0)
        except subprocess.TimeoutExpired:
            raise StepFailed("korvan still runs 2 s after its panel was closed") from None
        ended = time.monotonic() - closed
        if status != 0:
            raise StepFailed(f"korvan ended with status {status}")
        x.screenshot("root", os.path.join(self.out, f"step{self.step_number}-closed.png"))
        if x.windows_named("^Korvan"):
            raise StepFailed("a Korvan window is still mapped")
        with open(self.stderr_path) as stderr:
            errors = stderr.read()
        if errors:
            raise StepFailed(f"korvan wrote on stderr:\n{errors}")
        print(f"  korvan ended {ended:.2f} s after the close")

    def steps(self):
        if self.scale != 1:
            return [
                (1, f"at a device pixel ratio of {self.scale} the panel maps {self.scale} times as large and shows "
                    "the offscreen pixels", self.step_panel_maps),
                (2, "Run changes the generation number, Pause stops it, Run goes on", self.step_run_pause_run),
                (8, "closing the panel ends korvan with status 0 and a clean stderr", self.step_close),
            ]
        return [
            (1, "the panel maps with its caption and size and shows the offscreen pixels", self.step_panel_maps),
            (2, "Run changes the generation number, Pause stops it, Run goes on", self.step_run_pause_run),
            (3, "a new run at 10 generations per second (ES menu) makes about 10 a second, Step exactly one, "
                "Ctrl+0 full speed again", self.step_pace_and_step),
            (4, "Plot opens the fitness plot on a new run, whose curves grow", self.step_plot),
            (5, "Best opens the network editor: a node click shows its values, a weight drag the fitness, "
                "BackProp trains, Follow Best shows the run's best", self.step_network_editor),
            (6, "Generation opens the generations window: a click traces the ancestry; View Family Tree opens it",
             self.step_generations),
            (7, "Reset with every window open: nothing crashes, the plot and the generations window show the "
                "new run", self.step_reset),
            (8, "File > Load Problem with iris.csv through the import dialog: the problem text shows the import, "
                "and Run raises the generation number", self.step_load_csv),
            (9, "ES > 4 Threads: the run goes on with its batch thread and workers, Pause stops it, Run goes on",
             self.step_threads),
            (10, "closing the panel while it runs on 4 threads ends korvan with status 0 and a clean stderr",
             self.step_close),
        ]

    def run(self):
        self.prepare()
        passed = failed = 0
        began = time.monotonic()
        with XSession(1920 * self.scale, 1200 * self.scale) as x:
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
    parser.add_argument("--scale-factor", type=int, default=1, choices=(1, 2, 3))
    args = parser.parse_args()
    return 0 if Journey(args.build, args.out, args.scale_factor).run() else 1


if __name__ == "__main__":
    sys.exit(main())
