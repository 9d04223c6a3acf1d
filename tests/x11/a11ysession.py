"""The program under Xvfb with an accessibility bus, read as a screen reader reads it.

A11ySession gives the session a bus of its own, whose standard configuration starts Debian's
AT-SPI bus (at-spi-bus-launcher, with its registry) when asked for, turns accessibility on as a
desktop does when a screen reader starts (org.a11y.Status IsEnabled and ScreenReaderEnabled),
then starts the program, which joins the bus. The tree and the events come through pyatspi, the
bindings Orca uses; events are taken as they arrive while the session waits.
"""

import os
import subprocess
import time

import xsession as xs
from words import Japanese
from xsession import check

import pyatspi
from gi.repository import GLib

APP_NAME = "jp.nelvo.Nelvo"
# The events a screen reader follows: the focus, what appears, and changed names.
EVENTS = ("object:state-changed:focused", "focus:", "object:state-changed:showing",
          "object:property-change:accessible-name")


class Event:
    def __init__(self, e):
        self.type = e.type
        self.detail1 = e.detail1
        try:
            self.role = e.source.getRoleName()
            self.name = e.source.name
            self.description = e.source.description
        except Exception:  # the source may be gone already
            self.role = self.name = self.description = None

    def __repr__(self):
        return f"{self.type}({self.detail1}) {self.role} '{self.name}' '{self.description}'"


class A11ySession(xs.Session):
    def __init__(self, program, words=None):
        """`words`: the language (words.py) to start the program in, read and heard in; by
        default the session's own environment's, whose texts are Japanese."""
        super().__init__(program, session_bus=True)
        self.words = words or Japanese
        if words:
            self.program_environment.update(words.environment)
            self.caption = words.caption

    def start_program(self):
        for status in ("IsEnabled", "ScreenReaderEnabled"):
            r = self._bus("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", f"string:{status}",
                          "variant:boolean:true")
            check(r.returncode == 0, f"cannot turn on {status} (is at-spi2-core installed?): {r.stderr}")
        # This process reads the tree as a screen reader on the session's display would.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[name] = self.env()[name]
        self.events = []
        self.said = []
        self._listener = lambda e: self.events.append(Event(e))
        for kind in EVENTS:
            pyatspi.Registry.registerEventListener(self._listener, kind)
        super().start_program()

    def _bus(self, method, *args):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               method, *args], env=self.env(), capture_output=True, text=True)

    # ---- reading ----

    def pump(self, seconds=0.0):
        """Takes the events that have arrived, and those arriving for the given time."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if time.monotonic() >= deadline:
                return
            time.sleep(0.01)

    def take_events(self, seconds=0.3):
        """The events since the last call; what the notification said is kept in `said`."""
        self.pump(seconds)
        events, self.events = self.events, []
        self.said += [e.name for e in events
                      if e.type.startswith("object:state-changed:showing") and e.role == "notification" and e.detail1]
        return events

    def app(self):
        deadline = time.monotonic() + 10
        while True:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == APP_NAME:
                    return app
            check(time.monotonic() < deadline, f"{APP_NAME} did not join the accessibility bus in 10 s")
            time.sleep(0.1)

    def frame(self):
        app = self.app()
        check(app.childCount == 1, f"the program shows {app.childCount} windows, not one")
        return app.getChildAtIndex(0)

    def child(self, parent, role, name=None):
        for acc in parent:
            if acc is not None and acc.getRoleName() == role and (name is None or acc.name == name):
                return acc
        raise xs.TestFailure(f"no {role} {name or ''} under {parent.getRoleName()} '{parent.name}'")

    def table(self):
        return self.child(self.frame(), "panel", self.words.table)

    def columns(self):
        """The table as a screen reader sees it: each column's name and its cards' names from
        the top, each card as (name, description, place on the screen)."""
        table = self.table()
        table.clearCache()
        out = []
        for column in table:
            cards = []
            for card in column:
                check(card.getRoleName() == "list item", f"a {card.getRoleName()} in {column.name}")
                box = card.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                cards.append((card.name, card.description, (box.x, box.y, box.width, box.height)))
            out.append((column.name, cards))
        return out

    def texts(self, acc, depth=4):
        """The names of an object and of everything inside it."""
        out = [acc.name]
        if depth > 0:
            for child in acc:
                if child is not None:
                    out += self.texts(child, depth - 1)
        return out
