"""A private X server for driving korvan as a user would.

Xvfb runs on a display it picks itself (-displayfd), so that several
sessions and a developer's own desktop never meet. Input is real X input
through xdotool; what the user would see is read back from screenshots of
the X windows (ImageMagick's import) and from the window tree (xdotool,
xwininfo). Everything that waits polls its condition against a deadline.
"""

import ctypes
import os
import re
import shutil
import subprocess
import tempfile
import time


class StepFailed(Exception):
    """A condition did not hold; the message says which and what was seen."""


def wait_for(what, condition, timeout=20.0, interval=0.05):
    """Polls condition() until it returns a true value, which is returned.

    Raises StepFailed naming what was awaited when the deadline passes."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Image:
    """The RGB pixels of a picture, row by row, three bytes a pixel."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def load(cls, path):
        # ImageMagick's own convert: /usr/local may hold other programs of
        # that name.
        size = subprocess.run(["/usr/bin/identify", "-format", "%w %h", path],
                              check=True, capture_output=True, text=True).stdout.split()
        rgb = subprocess.run(["/usr/bin/convert", path, "-alpha", "off", "-depth", "8", "rgb:-"],
                             check=True, capture_output=True).stdout
        width, height = int(size[0]), int(size[1])
        if len(rgb) != width * height * 3:
            raise StepFailed(f"{path}: {len(rgb)} bytes of pixels for {width}x{height}")
        return cls(width, height, rgb)

    def crop(self, x, y, width, height):
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise StepFailed(f"crop {width}x{height}+{x}+{y} outside a {self.width}x{self.height} picture")
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def differing_pixels(self, other):
        """How many pixels differ from a picture of the same size."""
        if (self.width, self.height) != (other.width, other.height):
            raise StepFailed(f"sizes differ: {self.width}x{self.height} and {other.width}x{other.height}")
        a, b = self.rgb, other.rgb
        return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])

    def colours(self):
        return {self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3)}


class XSession:
    """Xvfb on a free display, with the environment for programs on it."""

    def __init__(self, width=1920, height=1200):
        self.size = (width, height)
        self.server = None
        self.display = None
        self.runtime_dir = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size[0]}x{self.size[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        with os.fdopen(read_end, "rb") as pipe:
            # Xvfb writes the number and a newline once it accepts clients.
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.server.kill()
            raise StepFailed("Xvfb did not start")
        self.display = ":" + number.strip().decode()
        # Qt wants a private runtime folder and says so on stderr otherwise.
        self.runtime_dir = tempfile.mkdtemp(prefix="korvan-xdg-runtime-")
        os.chmod(self.runtime_dir, 0o700)
        return self

    def __exit__(self, *exc):
        if self.server:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
        return False

    def env(self, **extra):
        """The environment for a Qt program on this display."""
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"):
            env.pop(name, None)
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime_dir)
        env.update(extra)
        return env

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env(), check=check, capture_output=True, text=True,
                              timeout=30).stdout

    # The window tree.

    def windows_named(self, pattern):
        """Ids of the mapped windows whose name matches a regular expression."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        return [int(w) for w in out.split()]

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", str(window), check=False).rstrip("\n")

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen, or None once it is gone."""
        out = self.run("xwininfo", "-id", str(window), check=False)
        fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", out, re.M))
        if len(fields) < 4:
            return None
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def wait_for_window(self, pattern, timeout=20.0):
        """The one mapped window whose name matches, once it is there."""
        seen = {}

        def one():
            found = self.windows_named(pattern)
            seen["names"] = [self.window_name(w) for w in found]
            return found[0] if len(found) == 1 else None
        try:
            return wait_for(f"a window named /{pattern}/", one, timeout)
        except StepFailed as failure:
            # The names of all mapped windows show a caption that differs
            # from the one expected.
            mapped = [self.window_name(w) for w in self.windows_named("")]
            raise StepFailed(f"{failure}; mapped and matching: {seen.get('names')}; mapped: {mapped}") from None

    # What the user sees, and does.

    def screenshot(self, window, path):
        """Saves what the screen shows of a window (an id, or "root" for the
        whole screen) as a PNG and returns its pixels."""
        subprocess.run(["import", "-window", str(window), "png24:" + path], env=self.env(), check=True,
                       capture_output=True, timeout=30)
        return Image.load(path)

    def click(self, x, y, button=1):
        """Moves the pointer to a screen point and clicks there."""
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))

    def drag(self, start, end, steps=8):
        self.run("xdotool", "mousemove", "--sync", str(start[0]), str(start[1]), "mousedown", "1")
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "mouseup", "1")

    def close(self, window):
        """Asks a window to close as a window manager's close button does
        (WM_DELETE_WINDOW); Xvfb has no window manager to do it."""
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            raise StepFailed(f"cannot open display {self.display}")
        try:
            event = Event()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            event.xclient.data[1] = 0  # CurrentTime
            xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
            xlib.XFlush(display)
        finally:
            xlib.XCloseDisplay(display)
