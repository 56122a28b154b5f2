/*
 * Checks the system window and its Notes dialog against the system record of the host's
 * configuration. Size, numbering and flag boxes write the record on the click, the ship name on
 * leaving its box or on command S, the notes only on OK. Command U goes the other way and loads
 * the record into the window without marking a change, so tests write to the record first and then
 * send it. An extensions window stands beside the system window, to show that a change of size
 * reaches another editor through the host.
 */
#include "editors/SystemWindow.h"

#include "editors/ExtensionsWindow.h"
#include "editors/NotesDialog.h"
#include "editors/TestEditorHost.h"
#include "editors/TextInsertions.h"
#include "model/BuiltinTables.h"
#include "support/Controls.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using namespace keelwise::testing;

namespace {

// The number is the slot count itself, not a position, so the buttons are looked up with 1, 2 and
// so on.
QRadioButton* optNoSlots(const QWidget& window, int slotCount)
{
    return widgettest::control<QRadioButton>(window, "optNoSlots", slotCount);
}
QRadioButton* optExtDigit(const QWidget& window, int digits)
{
    return widgettest::control<QRadioButton>(window, "optExtDigit", digits);
}
// A box's number is not the number of its bit: boxes 0 and 2 stand for flags that add up to 6, so
// neither is bit 0.
QCheckBox* chkLogging(const QWidget& window, int box)
{
    return widgettest::control<QCheckBox>(window, "chkLogging", box);
}
QCheckBox* chkPinID(const QWidget& window, int box)
{
    return widgettest::control<QCheckBox>(window, "chkPinID", box);
}
QLineEdit* txtShipName(const QWidget& window)
{
    return widgettest::control<QLineEdit>(window, QStringLiteral("txtShipName"));
}
QPushButton* cmdNotes(const QWidget& window)
{
    return widgettest::control<QPushButton>(window, QStringLiteral("cmdNotes"));
}
QPlainTextEdit* txtNotes(const QWidget& dialog)
{
    return widgettest::control<QPlainTextEdit>(dialog, u"txtNotes"_s);
}
QPushButton* cmdOK(const QWidget& dialog)
{
    return widgettest::control<QPushButton>(dialog, u"cmdOK"_s);
}
QPushButton* cmdCancel(const QWidget& dialog)
{
    return widgettest::control<QPushButton>(dialog, u"cmdCancel"_s);
}

// The system window never calls the extensions window itself; it reports to the host, whose
// callback passes the new range on.
class SystemWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback uses `extensions`, so that window has to exist before a range change can be
        // reported.
        extensions = stage.add(new ExtensionsWindow(host));
        host.onRangesChanged = [this] { extensions->applyRecordRange(); };
        system = stage.add(new SystemWindow(host));
        // Cleared last, so that a test sees only the changes it makes itself.
        host.config.DocumentChanged = false;
    }

    TestEditorHost host;
    EditorStage stage;
    ExtensionsWindow* extensions = nullptr;
    SystemWindow* system = nullptr;
};

}  // namespace

TEST_F(SystemWindowTest, SizeChoiceSetsTheRecordRanges)
{
    // The host starts with four slots, so record 20 exists at first. Two slots hold 16 records and
    // one slot 8, so the choice below takes record 20 away and the window has to show 16, the last
    // one left.
    extensions->recordScrollBar()->setValue(20);
    optNoSlots(*system, 2)->click();
    EXPECT_EQ(host.config.System.SlotCount, 2);
    EXPECT_TRUE(host.config.DocumentChanged);
    EXPECT_EQ(extensions->recordScrollBar()->maximum(), 16);
    EXPECT_EQ(extensions->currentIndex(), 16) << "the record shown moves into the smaller table";
    EXPECT_TRUE(extensions->recordScrollBar()->isEnabled());
}

TEST_F(SystemWindowTest, NumberingChoiceSetsTheLimitsAndKeepsTheNumbers)
{
    // Read before the click, because the choice may move only the limits, here to 10 and 49.
    // Extensions are not renumbered to fit them.
    const std::int16_t stored = host.config.Extensions[1].ExtNo;
    optExtDigit(*system, 0)->click();
    EXPECT_EQ(host.config.System.ExtDigits, 0);
    EXPECT_EQ(host.config.System.MinExtNo, 10);
    EXPECT_EQ(host.config.System.MaxExtNo, 49);
    EXPECT_EQ(host.config.Extensions[1].ExtNo, stored);
    EXPECT_TRUE(host.config.DocumentChanged);
}

TEST_F(SystemWindowTest, LoggingAndPinBoxesSetTheirOwnBits)
{
    // Boxes 0 and 2 show these two flags; for the PIN flags box 1 is PA and box 0 is tie.
    host.config.System.LoggingFlags = LoggingInternal | LoggingOutgoing;  // 6
    host.config.System.PinIdFlags = PinIdPaEnabled;
    system->sendCommand(QStringLiteral("U"));
    EXPECT_TRUE(chkLogging(*system, 0)->isChecked());
    EXPECT_FALSE(chkLogging(*system, 1)->isChecked());
    EXPECT_TRUE(chkLogging(*system, 2)->isChecked());
    EXPECT_FALSE(chkLogging(*system, 3)->isChecked());
    EXPECT_FALSE(chkPinID(*system, 0)->isChecked());
    EXPECT_TRUE(chkPinID(*system, 1)->isChecked());
    EXPECT_FALSE(host.config.DocumentChanged) << "a refresh is no edit";

    // A click on and a click off must leave the other flags alone: 6 gains the incoming flag and
    // then returns to exactly 6.
    chkLogging(*system, 1)->click();
    EXPECT_EQ(host.config.System.LoggingFlags, 6 | LoggingIncoming);
    chkLogging(*system, 1)->click();
    EXPECT_EQ(host.config.System.LoggingFlags, 6);
    chkPinID(*system, 0)->click();
    EXPECT_EQ(host.config.System.PinIdFlags, PinIdPaEnabled | PinIdTieEnabled);
    EXPECT_TRUE(host.config.DocumentChanged);
}

TEST_F(SystemWindowTest, AndFormatBoxOnlyWithTheSwitchButItsBitIsKept)
{
    // `isVisibleTo` tells whether the box would show if its window did. It therefore also works
    // for the second window below, which is never shown.
    EXPECT_FALSE(chkLogging(*system, AndFormatLoggingBox)->isVisibleTo(system));
    host.config.System.LoggingFlags = LoggingAndFormat;
    system->sendCommand(QStringLiteral("U"));
    // The hidden box's flag has to survive a click on another box, which it would not if the
    // record were rebuilt from the visible boxes alone.
    chkLogging(*system, 0)->click();
    EXPECT_EQ(host.config.System.LoggingFlags, LoggingAndFormat | LoggingInternal);

    // The setting is in place before the second window is constructed, so that window has the box
    // from the start.
    host.settings_.AndFormatSwitch = true;
    SystemWindow withSwitch(host);
    EXPECT_TRUE(chkLogging(withSwitch, AndFormatLoggingBox)->isVisibleTo(&withSwitch));
}

TEST_F(SystemWindowTest, RefreshShowsTheRecordWithoutMarkingAChange)
{
    // Only the record is written here. The refresh also brings what depends on it up to date: the
    // numbering limit becomes 49 and the extensions window's range 8, for one slot.
    host.config.System.SlotCount = 1;
    host.config.System.ExtDigits = 0;
    host.config.System.ShipName.setText(QStringLiteral("Argo"));
    system->sendCommand(QStringLiteral("U"));
    EXPECT_TRUE(optNoSlots(*system, 1)->isChecked());
    EXPECT_TRUE(optExtDigit(*system, 0)->isChecked());
    EXPECT_EQ(host.config.System.MaxExtNo, 49);
    EXPECT_EQ(txtShipName(*system)->text(), QStringLiteral("Argo"));
    EXPECT_EQ(extensions->recordScrollBar()->maximum(), 8);
    // Checking buttons and filling the name from code must not count as edits.
    EXPECT_FALSE(host.config.DocumentChanged);
    EXPECT_TRUE(system->commandField()->text().isEmpty());
}

TEST_F(SystemWindowTest, ShipNameIsStoredWhenLeftOrOnStore)
{
    moveFocus(txtShipName(*system));
    txtShipName(*system)->clear();
    // The two trailing blanks are typed on purpose: the stored name comes without them.
    QTest::keyClicks(txtShipName(*system), QStringLiteral("Sea Star  "));
    EXPECT_TRUE(host.config.DocumentChanged);
    moveFocus(cmdNotes(*system));
    EXPECT_EQ(host.config.System.ShipName.text(), QStringLiteral("Sea Star"));

    // The focus is on the Notes button by now, so command S has to store the name even though its
    // box is not the one being edited.
    txtShipName(*system)->setText(QStringLiteral("Polar Wind"));
    system->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.System.ShipName.text(), QStringLiteral("Polar Wind"));
}

TEST_F(SystemWindowTest, PastedShipNameLosesItsLineBreak)
{
    moveFocus(txtShipName(*system));
    txtShipName(*system)->selectAll();
    // Carriage return, line feed and tab are dropped with nothing put in their place, so the two
    // words run together.
    paste(txtShipName(*system), QStringLiteral("Polar\r\nWind\t"));
    EXPECT_EQ(txtShipName(*system)->text(), QStringLiteral("PolarWind"));
    widgettest::saveScreenshot(*system, QStringLiteral("frmSystem-pasted"));
    moveFocus(cmdNotes(*system));
    EXPECT_EQ(host.config.System.ShipName.text(), QStringLiteral("PolarWind"));
}

TEST_F(SystemWindowTest, NotesTakeWhatFitsOfAPasteAndSayTheRestWasLeftOut)
{
    host.config.System.ShipNotes.setText(QStringLiteral("Old"));
    NotesDialog dialog(host);
    dialog.show();
    QPlainTextEdit* notes = txtNotes(dialog);
    notes->setFocus();
    // The paste goes in at the cursor, so it is moved behind "Old" first.
    notes->moveCursor(QTextCursor::End);

    // A line break takes two bytes of the field: 3 + 2 + 251 = 256.
    paste(notes, QStringLiteral("\n") + QString(300, QLatin1Char('y')));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Old\n") + QString(251, QLatin1Char('y')));
    EXPECT_EQ(host.lastStatus(), StatusNotesCut);
    widgettest::saveScreenshot(dialog, QStringLiteral("frmNotes-full"));
    EXPECT_EQ(statusText(StatusNotesCut), u"The notes hold 256 characters: the rest was left out"_s);
    QTest::keyClick(notes, Qt::Key_Z);
    // The widget counts a line break as one character, so the full field of 256 bytes reads as 3 +
    // 1 + 251 = 255 here.
    EXPECT_EQ(notes->toPlainText().size(), 255) << "a full field takes no more keys";

    // In the middle the insertion is cut, not the text after it; the
    // characters the field cannot hold are left out with their message.
    notes->setPlainText(QStringLiteral("Old"));
    QTextCursor cursor = notes->textCursor();
    cursor.setPosition(1);
    notes->setTextCursor(cursor);
    paste(notes, QStringLiteral("\u8239\t") + QString(300, QLatin1Char('n')));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("O") + QString(253, QLatin1Char('n')) + QStringLiteral("ld"));
    EXPECT_EQ(notes->textCursor().position(), 254);
    // One paste can give several messages and `lastStatus` knows only the latest, so the whole
    // list is searched.
    EXPECT_NE(std::find(host.statusMessages.begin(), host.statusMessages.end(), StatusUnstorableLeftOut),
              host.statusMessages.end());
    cmdOK(dialog)->click();
    EXPECT_EQ(host.config.System.ShipNotes.text(), QStringLiteral("O") + QString(253, QLatin1Char('n')) + QStringLiteral("ld"));
}

// A paste cut to the field is one edit that Ctrl+Z takes back whole, and
// what was typed before it stays undoable.
TEST_F(SystemWindowTest, NotesUndoTakesBackACutPasteAndKeepsWhatCameBefore)
{
    NotesDialog dialog(host);
    dialog.show();
    QPlainTextEdit* notes = txtNotes(dialog);
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Fore"));
    // Four typed characters leave room for 252 of the 300; the leading character cannot be stored
    // and takes no room.
    paste(notes, QStringLiteral("\u8239") + QString(300, QLatin1Char('y')));
    ASSERT_EQ(notes->toPlainText(), QStringLiteral("Fore") + QString(252, QLatin1Char('y')));

    QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Fore"));
    // The second undo reaches the typing. The check asks only that it changed something, and the
    // redo after it must restore "Fore" in a single step.
    QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(notes->toPlainText(), QStringLiteral("Fore")) << "the typing before is undone too";
    QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Fore"));
    // The redo must not bring back the whole clipboard text, which would overfill the field.
    QTest::keyClick(notes, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Fore") + QString(252, QLatin1Char('y')))
        << "the redo brings back what fitted, no more";
}

TEST_F(SystemWindowTest, NotesDialogCancelChangesNothingAndOkStores)
{
    host.config.System.ShipName.setText(QStringLiteral("Argo"));
    host.config.System.ShipNotes.setText(QStringLiteral("Old"));
    {
        // The first dialog lives in its own block, so it is gone before the second one opens on
        // the same notes.
        NotesDialog dialog(host);
        dialog.show();
        QPlainTextEdit* notes = txtNotes(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Notes [Argo]"));
        EXPECT_EQ(notes->toPlainText(), QStringLiteral("Old"));
        // The text is changed before Cancel, so the test would notice if the dialog wrote to the
        // record while it is being edited.
        notes->setPlainText(QStringLiteral("typed"));
        cmdCancel(dialog)->click();
    }
    EXPECT_EQ(host.config.System.ShipNotes.text(), QStringLiteral("Old"));
    EXPECT_FALSE(host.config.DocumentChanged);

    NotesDialog dialog(host);
    dialog.show();
    QPlainTextEdit* notes = txtNotes(dialog);
    // On OK each line break is stored as carriage return and line feed, and the blanks at the end
    // are dropped.
    notes->setPlainText(QStringLiteral("Line 1\nLine 2  "));
    cmdOK(dialog)->click();
    EXPECT_EQ(host.config.System.ShipNotes.text(), QStringLiteral("Line 1\r\nLine 2"));
    EXPECT_TRUE(host.config.DocumentChanged);
}
