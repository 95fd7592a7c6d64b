#!/usr/bin/python3
"""Walks the running editor's AT-SPI tree as a screen reader would and checks what it finds.

Run by accessibility_test.sh on a session bus with the accessibility bus on. It also listens to
the events a screen reader speaks from (a name, a checked state or a value that changed, an alert
that appeared) while it works the editor through AT-SPI actions. Every wait is for a state of the
tree or an event, checked every tenth of a second against a limit far above what it takes; the
limit only turns a hang into a message. Exits 1 with a list of what was wrong.
"""

import argparse
import sys
import time

import pyatspi
from gi.repository import GLib

# The events a screen reader presents changes from.
HEARD = (
    "object:property-change:accessible-name",
    "object:state-changed:checked",
    "object:state-changed:showing",
    "object:value-changed",
    "object:property-change:accessible-value",
)

APPLICATION = "Mosalint"
WINDOW = "mosalint"
SIZE = "Canvas, 16 \u00d7 16"

# Roles whose objects a user operates; each one shown needs a name.
TOOLS = {"Pencil", "Eraser", "Bucket Fill", "Eyedropper", "Pan", "Shift", "Line",
         "Rectangle", "Ellipse"}
OPERATED = {
    "push button", "toggle button", "check box", "radio button", "slider", "list item",
    "canvas", "text", "spin button", "combo box", "menu item", "list", "dialog",
}

# What the editor shows at its start: (role, name, description or None, states it must have).
AT_START = [
    ("frame", WINDOW, None, []),
    ("push button", "New Canvas", None, []),
    ("push button", "Save Project", None, []),
    ("push button", "Load Project", None, []),
    ("push button", "Import Image", None, []),
    ("push button", "Export PNG", None, []),
    ("push button", "Checkerboard Settings", None, []),
    ("push button", "About", None, []),
    ("push button", "More", None, []),
    ("push button", "Undo", None, []),
    ("push button", "Redo", None, []),
    ("radio button", "Pencil, selected", "Pencil (P)", [pyatspi.STATE_CHECKED]),
    ("radio button", "Eraser", "Eraser (E)", []),
    ("radio button", "Bucket Fill", "Bucket Fill (B)", []),
    ("radio button", "Eyedropper", "Eyedropper (I)", []),
    ("radio button", "Pan", "Pan (H)", []),
    ("radio button", "Shift", "Shift (M)", []),
    ("push button", "Pick Color", None, []),
    ("push button", "#000000, drawing color", None, []),
    ("push button", "#FFFFFF", None, []),
    ("push button", "#FF0000", None, []),
    ("canvas", SIZE, None, [pyatspi.STATE_FOCUSABLE]),
    ("label", "\u2014", "Cell under the pointer", []),
    ("label", "16\u00d716", "Canvas size", []),
    ("label", "Pencil", "Current tool", []),
    ("push button", "Play", "Add at least 2 frames to play", []),
    ("label", "1/1", "Current frame", []),
    ("slider", "Frame rate", None, [pyatspi.STATE_FOCUSABLE]),
    ("label", "8", "Frames per second", []),
    ("list", "Frames", None, []),
    ("list item", "Frame 1 of 1, selected", None, [pyatspi.STATE_SELECTED]),
    ("push button", "Duplicate Frame", None, []),
    ("push button", "Add Frame", None, []),
    ("push button", "Hide Frames", None, []),
]


class Walk:
    def __init__(self, step_limit):
        self.step_limit = step_limit
        self.problems = []
        self.application = None
        self.heard = []  # (event type, source role, source name, detail1)
        pyatspi.Registry.registerEventListener(self.hear, *HEARD)

    def hear(self, event):
        try:
            source = event.source
            self.heard.append((event.type, source.getRoleName(), source.name, event.detail1))
        except Exception:
            pass  # its source went away meanwhile

    @staticmethod
    def pause():
        """A tenth of a second in which the events that come are delivered."""
        end = time.monotonic() + 0.1
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            if not context.iteration(False):
                time.sleep(0.01)

    def fail(self, text):
        self.problems.append(text)
        print("FAIL: " + text)

    # The tree ----------------------------------------------------------------------------------

    def find_application(self, limit):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            desktop = pyatspi.Registry.getDesktop(0)
            for application in desktop:
                if application is not None and application.name == APPLICATION:
                    self.application = application
                    return True
            time.sleep(0.1)
        return False

    def shown(self):
        """Every object of the editor that shows now, as (object, role, name, description)."""
        found = []

        def visit(node):
            try:
                node.clearCache()
            except Exception:
                pass
            try:
                if not node.getState().contains(pyatspi.STATE_SHOWING):
                    return
                found.append((node, node.getRoleName(), node.name, node.description))
                children = list(node)
            except Exception:
                return  # gone while walked: the next poll sees the tree as it is then
            for child in children:
                if child is not None:
                    visit(child)

        for window in self.application:
            if window is not None:
                visit(window)
        return found

    def find(self, role, name):
        for node, node_role, node_name, _ in self.shown():
            if node_role == role and node_name == name:
                return node
        return None

    def wait_for(self, what, check):
        """Polls check() until it gives a true value (returned) or the step limit passes."""
        end = time.monotonic() + self.step_limit
        while True:
            result = check()
            if result:
                return result
            if time.monotonic() >= end:
                self.fail(what)
                return None
            self.pause()

    def wait_shown(self, role, name):
        return self.wait_for(f"no {role} {name!r} showed",
                             lambda: self.find(role, name))

    def wait_heard(self, what, event_type, role, name, detail1=None):
        def matches(heard):
            return (heard[0] == event_type and heard[1] == role and heard[2] == name
                    and (detail1 is None or heard[3] == detail1))

        def check():
            return any(matches(heard) for heard in self.heard)

        if not self.wait_for(what, check):
            near = [h for h in self.heard if h[0] == event_type]
            print(f"  heard of that type: {near}")

    def press(self, role, name):
        node = self.wait_shown(role, name)
        if node is None:
            return False
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("Press", "Toggle", "press", "toggle"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return True
        self.fail(f"{role} {name!r} has no press action (it has {names})")
        return False

    # The checks --------------------------------------------------------------------------------

    def check_start(self):
        # The window's content is registered once it has been drawn.
        if not self.wait_shown("canvas", SIZE):
            return
        objects = self.shown()
        for role, name, description, states in AT_START:
            matches = [o for o in objects if o[1] == role and o[2] == name]
            if not matches:
                near = sorted({o[2] for o in objects if o[1] == role})
                self.fail(f"no {role} named {name!r}; the {role} objects are {near}")
                continue
            node, _, _, node_description = matches[0]
            if description is not None and node_description != description:
                self.fail(f"{role} {name!r} is described as {node_description!r}, "
                          f"expected {description!r}")
            state = node.getState()
            for wanted in states:
                if not state.contains(wanted):
                    self.fail(f"{role} {name!r} is not {pyatspi.stateToString(wanted)}")
        for node, role, name, _ in objects:
            state = node.getState()
            if role in OPERATED and not name:
                self.fail(f"a shown {role} has no name")
            if role == "filler" and state.contains(pyatspi.STATE_FOCUSABLE):
                self.fail("a shown object that takes the focus is a nameless filler")
        drawing = [o[2] for o in objects if o[2].endswith(", drawing color")]
        if len(drawing) != 1:
            self.fail(f"{len(drawing)} swatches are the drawing color: {drawing}")
        # The tool chips among the radio buttons (the tool options have theirs too).
        selected_tools = [o[2] for o in objects if o[1] == "radio button"
                          and o[2].split(",")[0] in TOOLS
                          and o[0].getState().contains(pyatspi.STATE_CHECKED)]
        if selected_tools != ["Pencil, selected"]:
            self.fail(f"the checked tools are {selected_tools}")
        rate = self.find("slider", "Frame rate")
        if rate is not None:
            value = rate.queryValue()
            shown = (value.currentValue, value.minimumValue, value.maximumValue)
            if shown != (8, 1, 30):
                self.fail(f"the frame rate slider is at {shown}, expected (8, 1, 30)")

    def check_tool_choice(self):
        if not self.press("radio button", "Eraser"):
            return
        if self.wait_shown("radio button", "Eraser, selected"):
            eraser = self.find("radio button", "Eraser, selected")
            if not eraser.getState().contains(pyatspi.STATE_CHECKED):
                self.fail("the chosen Eraser is not checked")
        self.wait_shown("radio button", "Pencil")
        self.wait_shown("label", "Eraser")  # the info bar's tool
        self.wait_heard("no word that Eraser was chosen",
                        "object:property-change:accessible-name", "radio button",
                        "Eraser, selected")
        self.wait_heard("no word that Eraser is checked", "object:state-changed:checked",
                        "radio button", "Eraser, selected", 1)

    def check_more_menu(self):
        if not self.press("push button", "More"):
            return
        if self.wait_shown("popup menu", "More"):
            item = self.wait_shown("menu item", "Fit to View")
            if item is not None and not item.getState().contains(pyatspi.STATE_ENABLED):
                self.fail("Fit to View is not enabled")
        self.press("menu item", "Fit to View")
        self.wait_for("the More menu stayed open after Fit to View",
                      lambda: self.find("popup menu", "More") is None)

    def check_frames_and_title(self):
        if not self.press("push button", "Add Frame"):
            return
        self.wait_shown("list item", "Frame 2 of 2, selected")
        self.wait_heard("no word that Frame 1 is no longer alone",
                        "object:property-change:accessible-name", "list item", "Frame 1 of 2")
        first = self.wait_shown("list item", "Frame 1 of 2")
        if first is not None and first.getState().contains(pyatspi.STATE_SELECTED):
            self.fail("Frame 1 is still selected after Frame 2 was added")
        self.wait_shown("label", "2/2")
        self.wait_shown("push button", "Play")
        # Unsaved work, in no file yet.
        self.wait_shown("frame", "Untitled \u2022 \u2014 " + WINDOW)

    def check_rate_set_by_value(self):
        rate = self.wait_shown("slider", "Frame rate")
        if rate is None:
            return
        self.heard.clear()
        rate.queryValue().currentValue = 12
        self.wait_shown("label", "12")
        self.wait_for("no word of the new frame rate",
                      lambda: any(h[0] in ("object:value-changed",
                                           "object:property-change:accessible-value")
                                  and h[1] == "slider" for h in self.heard))
        self.wait_for("the slider did not move to 12",
                      lambda: rate.queryValue().currentValue == 12)

    def check_dialogs_and_snack(self):
        if not self.press("push button", "New Canvas"):
            return
        if self.wait_shown("dialog", "New Canvas"):
            self.wait_shown("push button", "Cancel")
        if not self.press("push button", "Create"):
            return
        # The work is unsaved: asked first.
        if self.wait_shown("dialog", "Unsaved Changes"):
            for button in ("Save", "Cancel"):
                self.wait_shown("push button", button)
        if not self.press("push button", "Discard"):
            return
        # Spoken as it appears, without taking the focus.
        self.wait_heard("the snack was not announced", "object:state-changed:showing", "alert",
                        "New canvas: 16\u00d716", 1)
        self.wait_for("a dialog still shows after the new canvas was made",
                      lambda: not any(o[1] == "dialog" for o in self.shown()))
        self.wait_shown("list item", "Frame 1 of 1, selected")
        self.wait_shown("frame", WINDOW)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--start-limit", type=float, default=45)
    parser.add_argument("--step-limit", type=float, default=20)
    arguments = parser.parse_args()
    walk = Walk(arguments.step_limit)
    if not walk.find_application(arguments.start_limit):
        print(f"FAIL: no application {APPLICATION!r} registered with the accessibility bus")
        return 1
    walk.check_start()
    walk.check_tool_choice()
    walk.check_more_menu()
    walk.check_frames_and_title()
    walk.check_rate_set_by_value()
    walk.check_dialogs_and_snack()
    if walk.problems:
        print(f"{len(walk.problems)} problems")
        return 1
    print("accessibility walk: names, roles and states as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
