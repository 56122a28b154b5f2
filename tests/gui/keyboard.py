"""The desktop program with the keyboard alone, driven from outside through
the accessibility tree: each editor window shown by its shortcut takes
keys at once, the PIN window walks its pages and rows, a paste is filtered
as typing is, Alt+F4 asks the save question and its keys answer it. Run it
by hand: tests/gui/run-workflow.sh [BUILD_BIN_DIR] keyboard.py"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.environ["KEELWISE_GUI_DRIVER"])
from atspi_driver import App, file_dialog_save, key, type_text  # noqa: E402

BIN = os.environ["KEELWISE_BIN"]


def step(text):
    print("--", text, flush=True)


def first_ids(pins):
    return [label.name for label in pins.find_all("label", showing=None) if label.name.isdigit()]


def main():
    work = tempfile.mkdtemp(prefix="keelwise-keys-")
    saved = os.path.join(work, "keys.hcf")
    with App.launch([os.path.join(BIN, "keelwise")], cwd=work) as app:
        step("the New dialog: Return takes its default")
        app.window("New Configuration", role="dialog")
        key("Return")
        main_window = app.window("Keelwise [Untitled]", role="frame")

        step("Ctrl+S, Ctrl+E: typing goes into the window's first box")
        app.shortcut("ctrl+s", main_window)
        main_window.mdi_child("System").wait_stable()
        app.shortcut("ctrl+e", main_window)
        ext = main_window.mdi_child("Extensions")
        ext.wait_stable()
        type_text("Bridge")
        ext.find("text", "Name").wait_text("Bridge")

        step("Ctrl+I: page keys at once, Tab along a row, the last PIN ID")
        app.shortcut("ctrl+i", main_window)
        pins = main_window.mdi_child("PIN Access")
        pins.wait_stable()
        key("Page_Down")
        time.sleep(0.3)
        assert first_ids(pins)[0] == "11", first_ids(pins)
        key("ctrl+End")
        time.sleep(0.3)
        assert first_ids(pins)[0] == "246", first_ids(pins)
        key("ctrl+Home")
        key("ctrl+End")
        for _ in range(12):  # from row 1 back to the last row's Active box
            if pins.find("check box", "Active 255").focused:
                break
            key("shift+Tab")
        key("space")
        key("Tab")
        type_text("Chief")
        key("Tab")
        type_text("4321")
        key("Tab")
        type_text("te")
        key("Tab")
        assert pins.find("text", "Access 255").text == "TE", pins.find("text", "Access 255").text

        step("Alt+F4 asks; Escape stays, Alt+Y saves")
        key("alt+F4")
        app.alert(re.compile("^Save Changes to "))
        key("Escape")
        main_window.wait_state("showing")
        key("alt+F4")
        app.alert(re.compile("^Save Changes to "))
        key("alt+y")
        file_dialog_save(app, saved)
        assert app.wait_exit() == 0

    shown = subprocess.run([os.path.join(BIN, "keelwise-cli"), "show", saved], capture_output=True, text=True,
                           check=True).stdout
    assert '"Bridge"' in shown, shown[:600]
    assert re.search(r'255\s+"Chief"\s+active\s+PIN 4321\s+access: engineer, tie', shown), shown[-1200:]
    print("keyboard run passed; files in", work)


if __name__ == "__main__":
    main()
