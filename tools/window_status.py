#!/usr/bin/python3
"""Reads and drives a running velmora window and its boxes from outside, through
the accessibility bus (AT-SPI), as a screen reader would: the windows and their
controls as the toolkit shows them, no switch in the program.

    window_status.py [--timeout S] [--window REGEX] STEP...

Steps, done in order:
    wait REGEX    until a label of the window shows text matching REGEX whole;
                  prints "window: TITLE" and "label: TEXT"
    caption REGEX until a window's caption matches REGEX whole; prints
                  "window: TITLE"
    press NAME    press the button named NAME

With --window, only the windows whose caption matches REGEX whole are read and
pressed (e.g. one of several windows on settings files of their own).

Exits 1 (saying what it last saw) when a step is not done within the timeout.
Needs the session bus of the program and at-spi2-core to launch its bus."""

import argparse
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A window on another settings file than the default has its name after this.
CAPTION_MARK = " otomatik teklif"
# The toolkit names its message boxes after their kind ("Error", "Warning"), not
# after their caption: each box of the program is read too.
BOX_ROLES = {Atspi.Role.ALERT, Atspi.Role.DIALOG}
# The page inside the browser is a tree of its own; nothing we read is in it.
SKIPPED_ROLES = {Atspi.Role.DOCUMENT_WEB, Atspi.Role.EMBEDDED}


# --window: the captions of the windows read; None reads them all.
only_captioned = None


def velmora_windows():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is None:
                continue
            caption = window.get_name() or ""
            if only_captioned and not only_captioned.fullmatch(caption):
                continue
            if CAPTION_MARK in caption or (app.get_name() == "velmora" and window.get_role() in BOX_ROLES):
                yield window


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None or child.get_role() in SKIPPED_ROLES:
            continue
        yield child
        yield from descendants(child)


def find(role, matches):
    """The first window with a control of `role` whose name `matches`, and that
    control; None when there is none."""
    for window in velmora_windows():
        for node in descendants(window):
            if node.get_role() == role and matches(node.get_name() or ""):
                return window, node
    return None


def labels_seen():
    return [node.get_name() for window in velmora_windows() for node in descendants(window)
            if node.get_role() == Atspi.Role.LABEL]


def until(timeout, attempt):
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = attempt()
        except GLib.Error:
            result = None  # the window is still coming up, or going
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--timeout", type=float, default=60, help="seconds for each step")
    parser.add_argument("--window", type=re.compile, metavar="REGEX", help="read only the windows so captioned")
    parser.add_argument("steps", nargs="+")
    args = parser.parse_args()
    global only_captioned
    only_captioned = args.window
    if len(args.steps) % 2:
        parser.error("each step is a verb and its argument")

    for verb, argument in zip(args.steps[::2], args.steps[1::2]):
        if verb == "wait":
            pattern = re.compile(argument)
            found = until(args.timeout, lambda: find(Atspi.Role.LABEL, pattern.fullmatch))
            if not found:
                print(f"no label matching {argument!r}; labels: {until(1, labels_seen)}", file=sys.stderr)
                return 1
            window, label = found
            print(f"window: {window.get_name()}")
            print(f"label: {label.get_name()}")
        elif verb == "caption":
            pattern = re.compile(argument)
            window = until(args.timeout, lambda: next(
                (w for w in velmora_windows() if pattern.fullmatch(w.get_name() or "")), None))
            if not window:
                print(f"no window captioned {argument!r}; captions: "
                      f"{until(1, lambda: [w.get_name() for w in velmora_windows()])}", file=sys.stderr)
                return 1
            print(f"window: {window.get_name()}")
        elif verb == "press":
            found = until(args.timeout, lambda: find(Atspi.Role.PUSH_BUTTON, argument.__eq__))
            if not found:
                print(f"no button {argument!r}", file=sys.stderr)
                return 1
            found[1].get_action_iface().do_action(0)
        else:
            parser.error(f"unknown step {verb!r}")
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
