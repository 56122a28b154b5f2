"""A technician's day with the desktop program, driven from outside through
the accessibility tree: new configuration, edits with refused entries, save,
check with a duplicate, program the exchange simulator, obtain it back into
a new configuration, export the report, exit.  Run it by hand through
run-workflow.sh; it is not part of ./test.sh."""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.environ["KEELWISE_GUI_DRIVER"])
from atspi_driver import App, DriverError, file_dialog_save, key, screenshot  # noqa: E402

BIN = os.environ["KEELWISE_BIN"]
SHOTS = os.environ.get("KEELWISE_SHOTS")
INVALID_EXT_NO = "Please enter a valid extension number"


def shot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        screenshot(os.path.join(SHOTS, name + ".png"))


def step(text):
    print("--", text, flush=True)


def show(app, main, view, title):
    app.menu("View", view)
    window = main.mdi_child(title)
    window.wait_stable()
    return window


def no_alert(app, seconds=1.0):
    try:
        box = app.showing_alert(timeout=seconds)
    except DriverError:
        return
    raise AssertionError(f"unexpected message {box.message!r}")


def choose_device(app, device):
    app.menu("Options", "Keelwise")
    options = app.window("Keelwise Options", role="dialog")
    options.find("text", "Device").fill(device)
    options.find("push button", "OK").click()
    options.wait_gone()


def transfer(app, command):
    """Runs a Transfer command (None: one already started) and waits for its
    window to come and go without a message."""
    if command:
        app.menu("Transfer", command)
    watch = app.watch_window("Keelwise", role="dialog", appear_timeout=10, gone_timeout=30)
    assert watch.seen and watch.gone, watch
    no_alert(app)


def main():
    work = tempfile.mkdtemp(prefix="keelwise-gui-")
    # A short reply delay keeps the transfer window up long enough to be seen.
    sim = subprocess.Popen([os.path.join(BIN, "helmcentral-sim"), "--fault", "delay=5"],
                           stdout=subprocess.PIPE, text=True)
    try:
        device = sim.stdout.readline().strip()
        assert device.startswith("/dev/"), device
        run(work, device)
    finally:
        sim.terminate()
        sim.wait(5)
    print("workflow passed; files in", work)


def run(work, device):
    saved = os.path.join(work, "ship.hcf")
    pdf = os.path.join(work, "ship.pdf")
    # The runs are recorded in a logbook of this workflow's own.
    logbook = {"KEELWISE_LOGBOOK": os.path.join(work, "logbook.sqlite")}
    with App.launch([os.path.join(BIN, "keelwise")], cwd=work, env=logbook) as app:
        step("start-up: the New Configuration dialog")
        dialog = app.window("New Configuration", role="dialog")
        shot("new-configuration")
        dialog.find("radio button", "16 Extensions").set_checked(True)
        dialog.find("push button", "OK").click()
        dialog.wait_gone()
        main = app.window("Keelwise [Untitled]", role="frame")

        step("extensions: a name, a refused number, a refused member")
        ext = show(app, main, "Extensions", "Extensions")
        ext.find("text", "Name").fill("Bridge")
        number = ext.find("text", "Ext No")
        first_number = number.text
        number.fill("999")
        key("Tab")
        number.wait_text(first_number)
        assert main.status_text() == INVALID_EXT_NO, main.status_text()
        ext.by_label("Group Type", role="combo box").choose("Hunt Group")
        member = ext.find("text", "Group Member 1")
        member.fill("5")
        key("Tab")
        member.wait_state("focused")
        assert member.text == "" and main.status_text() == INVALID_EXT_NO, (member.text, main.status_text())
        member.fill("101")
        key("Tab")
        shot("extensions")

        step("system: the ship's name")
        system = show(app, main, "System", "System")
        system.find("text", "Name").fill("Argo II")
        key("Tab")

        step("save: the untitled document asks for a name")
        app.menu("File", "Save")
        file_dialog_save(app, saved)
        app.window(f"Keelwise [{saved}]", role="frame")
        assert os.path.getsize(saved) > 0

        step("check: a duplicate extension number is listed and refuses programming")
        ext = show(app, main, "Extensions", "Extensions")
        ext.find("scroll bar", "Record").scroll_step(1)
        ext.find("text", "Equipment Number").wait_text("2")
        second = ext.find("text", "Ext No")
        second_number = second.text
        second.fill(first_number)
        key("Tab")
        app.menu("Transfer", "Program Exchange")
        errors = main.mdi_child("Errors")
        text = errors.find("text", "Configuration Errors").text
        assert f"Duplicate Extension No '{first_number}' (Equipment No 2)" in text, text
        no_alert(app)
        shot("errors")
        ext = show(app, main, "Extensions", "Extensions")
        ext.find("text", "Ext No").fill(second_number)
        key("Tab")

        step("options: the simulator's device")
        choose_device(app, device)

        step("program the exchange: backed up into the logbook, programmed, read back")
        app.menu("Transfer", "Program Exchange")
        app.alert(re.compile(r"^The exchange was programmed and verified: \d+ records match\.$"),
                  timeout=60).answer("OK")

        step("verify the exchange")
        app.menu("Transfer", "Verify Exchange")
        app.alert(re.compile(r"^The exchange was verified: \d+ records match\.$"), timeout=60).answer("OK")

        step("the logbook window lists both runs")
        logbook_window = show(app, main, "Logbook", "Logbook")
        logbook_window.find("push button", "Show Changes")
        shot("logbook")

        step("a new configuration, then obtain the exchange's one into it")
        app.menu("File", "New...")
        app.alert(re.compile("^Save Changes to ")).answer("No")
        dialog = app.window("New Configuration", role="dialog")
        dialog.find("push button", "OK").click()
        dialog.wait_gone()
        choose_device(app, device)  # a new configuration goes back to Com 1
        app.menu("Transfer", "Obtain Configuration")
        app.alert(re.compile("^Save Changes to ")).answer("No")
        transfer(app, None)
        ext = show(app, main, "Extensions", "Extensions")
        ext.find("text", "Equipment Number").fill("1")
        key("Tab")
        ext.find("text", "Name").wait_text("Bridge")
        assert ext.find("scroll bar", "Record").maximum == 16

        step("print: no printer here, then the PDF")
        app.menu("File", "Print...")
        printing = app.window("Print", role="dialog")
        printing.find("push button", "OK").click()
        try:
            app.showing_alert("No printer is installed.", timeout=3).answer("OK")
        except DriverError:
            pass  # a printer is installed: the report went to it
        printing.find("push button", "Export PDF...").click()
        file_dialog_save(app, pdf)
        printing.find("push button", "Cancel").click()
        printing.wait_gone()
        report = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
        assert "Bridge" in report and "System Summary" in report, report[:400]

        step("exit with unsaved changes: Cancel stays, No ends")
        app.menu("File", "Exit")
        question = app.alert(re.compile("^Save Changes to "))
        assert question.buttons == ["Yes", "No", "Cancel"], question.buttons
        question.answer("Cancel")
        main.wait_state("showing")
        app.menu("File", "Exit")
        app.alert(re.compile("^Save Changes to ")).answer("No")
        assert app.wait_exit() == 0


if __name__ == "__main__":
    main()
