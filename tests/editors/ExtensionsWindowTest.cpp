/*
 * Drives an ExtensionsWindow through its controls and compares the boxes with the configuration
 * and status messages kept by the test host. The window starts on record 1. What is put in the
 * boxes reaches host.config.Extensions when the record is stored: by the S command, by a move to
 * another record or by closing the window. U works the other way and reloads the boxes, so a test
 * that changes the shown record behind the window sends U before it looks, while a record not yet
 * shown is picked up by scrolling to it.
 */
#include "editors/ExtensionsWindow.h"

#include "editors/EntryBoxes.h"
#include "editors/TestEditorHost.h"
#include "editors/TextInsertions.h"
#include "model/BuiltinTables.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using namespace keelwise::testing;

using keelwise::widgettest::control;

namespace {

class ExtensionsWindowTest : public ::testing::Test {
protected:
    explicit ExtensionsWindowTest(int extDigits = 1) : host(4, extDigits) {}

    void SetUp() override { window = stage.add(new ExtensionsWindow(host)); }

    QLineEdit* txtName() const { return control<QLineEdit>(*window, QStringLiteral("txtName")); }
    QLineEdit* txtExtNo() const { return control<QLineEdit>(*window, QStringLiteral("txtExtNo")); }
    QLineEdit* txtPinNo() const { return control<QLineEdit>(*window, QStringLiteral("txtPinNo")); }
    QLabel* labPinName() const { return control<QLabel>(*window, QStringLiteral("labPinName")); }
    QCheckBox* chkFeature(int k) const { return control<QCheckBox>(*window, "chkFeature", k); }
    QComboBox* comCOS() const { return control<QComboBox>(*window, QStringLiteral("comCOS")); }
    QPushButton* Command1() const { return control<QPushButton>(*window, QStringLiteral("Command1")); }
    QComboBox* comGroup() const { return control<QComboBox>(*window, QStringLiteral("comGroup")); }
    MemberList* txtGroup() const { return control<MemberList>(*window, QStringLiteral("txtGroup")); }
    QCheckBox* chkPickUp() const { return control<QCheckBox>(*window, QStringLiteral("chkPickUp")); }
    MemberList* txtPickup() const { return control<MemberList>(*window, QStringLiteral("txtPickup")); }

    // Indices come out in ascending order, so a test can compare the result with a plain list such
    // as {0, 1, 2, 4, 6}.
    std::vector<int> tickedFeatures() const
    {
        std::vector<int> ticked;
        for (int k = 0; k < ExtensionsWindow::FeatureCount; ++k)
            if (chkFeature(k)->isChecked())
                ticked.push_back(k);
        return ticked;
    }
    // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex(), so the
    // signal is sent by hand to imitate the pick.
    void chooseClass(int index)
    {
        comCOS()->setCurrentIndex(index);
        emit comCOS()->activated(index);
    }

    // Declaration order matters: host is built before the window that SetUp() makes from it, and
    // destroyed after stage.
    TestEditorHost host;
    EditorStage stage;
    ExtensionsWindow* window = nullptr;
};

// The argument is a setting, not a digit count: with 0 the numbering takes 49 and refuses 50,
// while the default of 1 goes with numbers such as 100 and 101.
class TwoDigitExtensionsWindowTest : public ExtensionsWindowTest {
protected:
    TwoDigitExtensionsWindowTest() : ExtensionsWindowTest(0) {}
};

}  // namespace

TEST_F(ExtensionsWindowTest, CommandFieldReloadsAndStoresTheShownRecord)
{
    window->recordScrollBar()->setValue(5);
    ASSERT_EQ(window->currentIndex(), 5);

    host.config.Extensions[5].Name.setText(QStringLiteral("Galley"));
    // setText() does not emit textEdited as typing does; the last expectation relies on text set
    // this way not marking the document as changed.
    txtName()->setText(QStringLiteral("typed, not stored"));
    window->sendCommand(QStringLiteral("U"));
    EXPECT_EQ(txtName()->text(), QStringLiteral("Galley"));
    EXPECT_TRUE(window->commandField()->text().isEmpty());

    txtName()->setText(QStringLiteral("Engine Room"));
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.Extensions[5].Name.text(), QStringLiteral("Engine Room"));
    EXPECT_TRUE(window->commandField()->text().isEmpty());

    // A command that is carried out empties the field, as U and S did above; one the window does
    // not know stays there to be read.
    window->sendCommand(QStringLiteral("X"));
    EXPECT_EQ(window->commandField()->text(), QStringLiteral("X"));
    EXPECT_FALSE(host.config.DocumentChanged) << "showing and storing records is no edit";
}

TEST_F(ExtensionsWindowTest, WalkStoresTheRecordShownAndLoadsTheNext)
{
    QScrollBar* scroll = window->recordScrollBar();
    // The host is made with 4, and 4 pages of 8 cover records 1 to 32.
    EXPECT_EQ(scroll->minimum(), 1);
    EXPECT_EQ(scroll->maximum(), 32);
    EXPECT_EQ(scroll->pageStep(), 8);

    txtName()->setText(QStringLiteral("Bridge"));
    // The first step, from 1 to 2, stores "Bridge" in record 1. The walk back down then has to
    // load it from there, since the name box has shown 31 other records in between.
    for (int i = 2; i <= 32; ++i)
        scroll->setValue(i);
    EXPECT_EQ(window->equipmentBox()->text(), QStringLiteral("32"));
    EXPECT_EQ(txtExtNo()->text(), QString::number(host.config.Extensions[32].ExtNo));
    for (int i = 31; i >= 1; --i)
        scroll->setValue(i);
    EXPECT_EQ(host.config.Extensions[1].Name.text(), QStringLiteral("Bridge"));
    EXPECT_EQ(txtName()->text(), QStringLiteral("Bridge"));
}

TEST_F(ExtensionsWindowTest, RecordCheckKeepsTheWindowOnAnInvalidRecord)
{
    txtExtNo()->clear();
    // The refused move must undo itself in both places, the window's index and the scroll bar's
    // value, or the two would disagree about the record shown. Only the faulty box is marked, and
    // no status message is raised.
    window->recordScrollBar()->setValue(2);
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_EQ(window->recordScrollBar()->value(), 1);
    EXPECT_TRUE(isMarkedInvalid(txtExtNo()));
    EXPECT_FALSE(isMarkedInvalid(txtPinNo()));
    EXPECT_EQ(host.lastStatus(), StatusClear);

    // A typed digit is an edit and takes the red mark away.
    txtExtNo()->setFocus();
    QTest::keyClick(txtExtNo(), Qt::Key_A);
    EXPECT_TRUE(txtExtNo()->text().isEmpty()) << "letters are discarded";
    EXPECT_FALSE(host.config.DocumentChanged);
    QTest::keyClicks(txtExtNo(), QStringLiteral("120"));
    EXPECT_TRUE(host.config.DocumentChanged);
    EXPECT_FALSE(isMarkedInvalid(txtExtNo()));

    // A stored PIN ID of 0 keeps the record until a valid one is entered.
    host.config.Extensions[3].PinId = 0;
    // Record 1 now has the number 120 and passes the check, so this move goes through and loads
    // the 0. It is the next move, away from record 3, that is refused.
    window->recordScrollBar()->setValue(3);
    window->recordScrollBar()->setValue(4);
    EXPECT_EQ(window->currentIndex(), 3);
    EXPECT_TRUE(isMarkedInvalid(txtPinNo()));
    txtPinNo()->setText(QStringLiteral("7"));
    window->recordScrollBar()->setValue(4);
    EXPECT_EQ(window->currentIndex(), 4);
    EXPECT_EQ(host.config.Extensions[3].PinId, 7);
}

TEST_F(ExtensionsWindowTest, EquipmentNumberOutsideTheRangeIsPutBack)
{
    // 0 and 33 lie just outside the range 1 to 32, and "x" is no number at all. The check runs
    // when the box loses the focus, hence the move to the name box after each entry.
    for (const char* typed : {"0", "33", "x"}) {
        moveFocus(window->equipmentBox());
        window->equipmentBox()->setText(QString::fromLatin1(typed));
        moveFocus(txtName());
        EXPECT_EQ(window->equipmentBox()->text(), QStringLiteral("1")) << typed;
        EXPECT_EQ(window->currentIndex(), 1) << typed;
    }
    moveFocus(window->equipmentBox());
    window->equipmentBox()->setText(QStringLiteral("16"));
    moveFocus(txtName());
    EXPECT_EQ(window->currentIndex(), 16);
    EXPECT_EQ(window->recordScrollBar()->value(), 16);

    moveFocus(window->equipmentBox());
    window->equipmentBox()->setText(QStringLiteral("20"));
    // Return takes the entry at once, without the focus leaving the box.
    QTest::keyClick(window->equipmentBox(), Qt::Key_Return);
    EXPECT_EQ(window->currentIndex(), 20);
}

TEST_F(TwoDigitExtensionsWindowTest, LeavingTheNumberBoxChecksTheNumberingRange)
{
    moveFocus(txtExtNo());
    const QString before = txtExtNo()->text();
    // 50 is the first number refused and 49, tried below, is accepted, so the pair marks the upper
    // limit. A refusal does three things: it restores the old number, reports the status and
    // returns the focus.
    txtExtNo()->setText(QStringLiteral("50"));
    moveFocus(txtName());
    EXPECT_EQ(txtExtNo()->text(), before);
    EXPECT_EQ(host.lastStatus(), StatusInvalidExtNo);
    EXPECT_TRUE(txtExtNo()->hasFocus()) << "the focus goes back to the box";

    // The focus is already back in the box, so the entry needs no moveFocus() first. Its
    // acceptance also clears the earlier message.
    txtExtNo()->setText(QStringLiteral("49"));
    moveFocus(txtName());
    EXPECT_EQ(txtExtNo()->text(), QStringLiteral("49"));
    EXPECT_EQ(host.lastStatus(), StatusClear);
}

TEST_F(ExtensionsWindowTest, PinBoxPutsBackWhatIsNoPinIdAndShowsTheHolder)
{
    host.config.Pins[12].Name.setText(QStringLiteral("Chief Engineer"));
    // Both values are just outside the PIN IDs 1 to 255; each gives way to the 1 that record 1
    // holds.
    for (const char* typed : {"0", "256"}) {
        moveFocus(txtPinNo());
        txtPinNo()->setText(QString::fromLatin1(typed));
        moveFocus(txtName());
        EXPECT_EQ(txtPinNo()->text(), QStringLiteral("1")) << typed;
    }
    moveFocus(txtPinNo());
    txtPinNo()->setText(QStringLiteral("12"));
    // The name label is filled in when the PIN box is left, from the Pins entry with the number
    // entered.
    moveFocus(txtName());
    EXPECT_EQ(labPinName()->text(), QStringLiteral("Chief Engineer"));
}

TEST_F(ExtensionsWindowTest, RefusedEntryGoesBackToTheRecordShownNotTheOneEntered)
{
    // The box keeps the focus while the scroll bar's arrow shows the next
    // record; the refused entry goes back to that record's value.
    struct Case {
        QLineEdit* box;
        const char* typed;
    };
    for (const Case& c : {Case{txtPinNo(), "0"}, Case{txtExtNo(), "999"}}) {
        // The first pass ends on record 2, so the second has to return to record 1 before it
        // enters its box.
        window->recordScrollBar()->setValue(1);
        moveFocus(c.box);
        // triggerAction() steps the bar without moving the focus, which the assertion on
        // hasFocus() below confirms.
        window->recordScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(window->currentIndex(), 2);
        ASSERT_TRUE(c.box->hasFocus());
        const QString shown = c.box->text();
        // With the old text selected, the typed keys replace it instead of being added to it.
        c.box->selectAll();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        QTest::keyClick(c.box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(c.box->text(), shown) << c.typed;
    }
    window->sendCommand(QStringLiteral("S"));
    // Record 2 keeps its own PIN ID 2 and number 101. Had the boxes gone back to what they held
    // when the focus entered them, S would have stored record 1's values, 1 and 100, here.
    EXPECT_EQ(host.config.Extensions[2].PinId, 2);
    EXPECT_EQ(host.config.Extensions[2].ExtNo, 101);
    EXPECT_EQ(host.config.Extensions[1].ExtNo, 100);
}

TEST_F(ExtensionsWindowTest, PastedDroppedAndComposedTextFollowsTheBoxRules)
{
    // Number boxes keep the digits of a paste or a drop, up to their width.
    txtExtNo()->setFocus();
    txtExtNo()->selectAll();
    // The digits are picked out first and the width applied after: "a1b2c3d4" gives 1234, cut to
    // 123. Cutting first would leave "a1b", and so just 1.
    paste(txtExtNo(), QStringLiteral("a1b2c3d4"));
    EXPECT_EQ(txtExtNo()->text(), u"123"_s);
    EXPECT_TRUE(host.config.DocumentChanged) << "a paste is an edit";
    txtPinNo()->clear();
    dropText(txtPinNo(), QStringLiteral("x1y2z5w6"));
    EXPECT_EQ(txtPinNo()->text(), u"125"_s);
    QTest::keyClick(txtPinNo(), Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(txtPinNo()->text(), u"125"_s) << "a letter is still discarded";

    // The name: no line break, no character the file cannot hold, 16 at most.
    txtName()->setFocus();
    txtName()->selectAll();
    // The line break is dropped without a space in its place, and the 16 characters are counted
    // afterwards: "GalleyAft deck stores" ends after the first s of "stores".
    paste(txtName(), QStringLiteral("Galley\nAft deck stores"));
    EXPECT_EQ(txtName()->text(), u"GalleyAft deck s"_s);
    // Emptied so that the counts below cover only the messages raised from here on.
    host.statusMessages.clear();
    txtName()->clear();
    typeCharacters(txtName(), QStringLiteral("Br\u00fccke\u20ac\u8239x"));
    EXPECT_EQ(txtName()->text(), QStringLiteral("Br\u00fccke\u20acx"));
    EXPECT_EQ(host.statusMessages, std::vector<int>{StatusUnstorableLeftOut});
    EXPECT_EQ(statusText(StatusUnstorableLeftOut), u"Characters outside Windows-1252 were left out"_s);
    // Text from an input method arrives by another path than key presses. The first commit is left
    // out and raises the second message; the accented e is kept and raises none.
    commitText(txtName(), QStringLiteral("\u8239"));
    commitText(txtName(), QStringLiteral("\u00e9"));
    EXPECT_EQ(txtName()->text(), QStringLiteral("Br\u00fccke\u20acx\u00e9"));
    EXPECT_EQ(host.statusMessages.size(), 2u);

    widgettest::saveScreenshot(*window, QStringLiteral("frmExts-pasted"));
    // What the box shows is what the record holds.
    window->sendCommand(QStringLiteral("S"));
    window->sendCommand(QStringLiteral("U"));
    EXPECT_EQ(txtName()->text(), QStringLiteral("Br\u00fccke\u20acx\u00e9"));
    EXPECT_EQ(host.config.Extensions[1].PinId, 125);

    // The width holds back what is typed, not what a record holds.
    host.config.Extensions[1].ExtNo = 1234;
    // A maxLength on the QLineEdit would also cut text set by the program: 1234 would load as 123,
    // and the S below would write the shortened number back to the record.
    window->sendCommand(QStringLiteral("U"));
    EXPECT_EQ(txtExtNo()->text(), u"1234"_s);
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.Extensions[1].ExtNo, 1234);
}

TEST_F(ExtensionsWindowTest, ClassRules)
{
    chooseClass(ClassOfficer);
    EXPECT_EQ(tickedFeatures(), (std::vector<int>{0, 1, 2, 4, 6}));
    EXPECT_TRUE(host.config.DocumentChanged);

    // Changing one feature by hand moves the extension to the custom class but keeps the officer's
    // other ticks, so 5 joins the list.
    chkFeature(FeatureRapidRing)->click();
    EXPECT_EQ(comCOS()->currentIndex(), ClassCustom);
    EXPECT_EQ(tickedFeatures(), (std::vector<int>{0, 1, 2, 4, 5, 6}));

    // Box 0 is the master switch. Turning it off selects "Disabled", clears the ticks and locks
    // the boxes that depend on it, while name and number stay open for editing.
    chkFeature(FeatureExtensionEnabled)->click();
    EXPECT_EQ(comCOS()->currentText(), QStringLiteral("Disabled"));
    EXPECT_TRUE(tickedFeatures().empty());
    EXPECT_FALSE(chkFeature(FeatureRapidRing)->isEnabled());
    EXPECT_FALSE(comGroup()->isEnabled());
    EXPECT_FALSE(chkPickUp()->isEnabled());
    EXPECT_FALSE(txtPinNo()->isEnabled());
    EXPECT_TRUE(txtName()->isEnabled());
    EXPECT_TRUE(txtExtNo()->isEnabled());

    // Turning it on again does not bring the earlier ticks back: only box 0 is ticked, under the
    // custom class.
    chkFeature(FeatureExtensionEnabled)->click();
    EXPECT_EQ(comCOS()->currentText(), QStringLiteral("custom"));
    EXPECT_EQ(tickedFeatures(), (std::vector<int>{0}));

    chkFeature(FeatureNightBellAccess)->click();
    // The new class takes the ticks now shown, 0 and 6. It gets index 7 after the existing 0 to 6,
    // which makes eight entries, and is selected at once; the record refers to it only after S.
    EXPECT_TRUE(window->addClass(QStringLiteral("Deck")));
    EXPECT_EQ(host.config.LastClass, 7);
    EXPECT_EQ(host.config.Classes[7].Name.text(), QStringLiteral("Deck"));
    EXPECT_EQ(comCOS()->count(), 8);
    EXPECT_EQ(comCOS()->currentIndex(), 7);
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.Extensions[1].ClassOfService, 7);
    for (int k = 0; k < ExtensionsWindow::FeatureCount; ++k)
        EXPECT_EQ(isOn(host.config.Classes[7].Features[std::size_t(k)]), k == 0 || k == 6) << k;
    EXPECT_FALSE(window->addClass(QString()));
}

TEST_F(ExtensionsWindowTest, FullClassTableDisablesNew)
{
    // Leaves room for exactly one more class. The count is changed behind the window, so U is
    // needed to bring the button up to date.
    host.config.LastClass = Configuration::MaxClassIndex - 1;
    window->sendCommand(QStringLiteral("U"));
    EXPECT_TRUE(Command1()->isEnabled());
    EXPECT_TRUE(window->addClass(QStringLiteral("Last")));
    EXPECT_FALSE(Command1()->isEnabled());
    EXPECT_FALSE(window->addClass(QStringLiteral("One too many")));
    EXPECT_EQ(host.config.LastClass, Configuration::MaxClassIndex);
}

TEST_F(ExtensionsWindowTest, NewClassNameBoxTakesWhatTheClassNameHolds)
{
    widgettest::ModalAnswers answers;
    // Registered before the click, because the click opens a modal dialog and does not return
    // until that is closed.
    answers.onWindow(QStringLiteral("New Class"), [](QWidget* dialog) {
        auto* box = dialog->findChild<QLineEdit*>();
        // Returns from this lambda only, not from the test, so the dialog would not be accepted.
        ASSERT_TRUE(box);
        box->setFocus();
        paste(box, QStringLiteral("Deck\u8239 crew\nand officers"));
        // Without the unstorable character and the line break the text is "Deck crewand officers",
        // and 16 characters of that end at "off".
        EXPECT_EQ(box->text(), u"Deck crewand off"_s);
        static_cast<QDialog*>(dialog)->accept();
    });
    const int before = host.config.LastClass;
    Command1()->click();
    ASSERT_EQ(host.config.LastClass, before + 1);
    EXPECT_EQ(comCOS()->currentText(), u"Deck crewand off"_s);
    EXPECT_EQ(host.lastStatus(), StatusUnstorableLeftOut);
}

TEST_F(ExtensionsWindowTest, RecordsOutsideTheTablesShowCustomAndNoPinName)
{
    // An index beyond its table must not be used to read from it: class 20 falls back to custom,
    // PIN ID 300 to an empty name and group type 9 to GroupNone.
    host.config.Extensions[2].ClassOfService = 20;
    host.config.Extensions[2].PinId = 300;
    host.config.Extensions[2].GroupType = 9;
    window->recordScrollBar()->setValue(2);
    EXPECT_EQ(comCOS()->currentText(), QStringLiteral("custom"));
    EXPECT_TRUE(labPinName()->text().isEmpty());
    EXPECT_EQ(comGroup()->currentIndex(), GroupNone);
}

TEST_F(ExtensionsWindowTest, MemberListsCompactAndSwapByDrag)
{
    host.config.Extensions[1].GroupType = GroupHunt;
    // Entry 0 has no box: box n shows entry n + 1, so 101 and 103 appear in boxes 0 and 2 with a
    // gap between them.
    host.config.Extensions[1].GroupMembers = {0, 101, 0, 103, 0, 0, 0, 0, 0};
    window->sendCommand(QStringLiteral("U"));
    MemberList* group = txtGroup();
    EXPECT_TRUE(group->box(0)->isEnabled());
    EXPECT_FALSE(txtPickup()->box(0)->isEnabled());

    // Leaving a member box closes the gaps, even if nothing was typed: 103 moves up from box 2 to
    // box 1.
    moveFocus(group->box(4));
    moveFocus(txtName());
    EXPECT_EQ(group->texts(), (QStringList{u"101"_s, u"103"_s, u""_s, u""_s, u""_s, u""_s, u""_s}));

    group->box(2)->setText(QStringLiteral("105"));
    // Reset so that the flag shows what the drops alone do.
    host.config.DocumentChanged = false;
    // As the window system delivers a drag: it enters the box, then drops.
    auto dropOn = [](QLineEdit* target, QMimeData* mime) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, mime, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::MoveAction, mime, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // The events only point to the data and do not own it, so it is freed here, after both
        // have been delivered.
        delete mime;
        return drop.isAccepted();
    };
    EXPECT_FALSE(dropOn(group->box(0), txtPickup()->dragData(0))) << "a drop from another list is ignored";
    EXPECT_EQ(group->texts(), (QStringList{u"101"_s, u"103"_s, u"105"_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_FALSE(host.config.DocumentChanged);

    // Dropping box 2 on box 0 swaps the two, 105 and 101, and leaves 103 between them alone. The
    // drop also counts as an edit, unlike the ignored one above.
    EXPECT_TRUE(dropOn(group->box(0), group->dragData(2)));
    EXPECT_EQ(group->texts(), (QStringList{u"105"_s, u"103"_s, u"101"_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_TRUE(host.config.DocumentChanged);

    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.Extensions[1].GroupMembers[1], 105);
    EXPECT_EQ(host.config.Extensions[1].GroupMembers[3], 101);
}

TEST_F(ExtensionsWindowTest, RefusedMemberEntryKeepsTheListAsItIs)
{
    host.config.Extensions[1].GroupType = GroupHunt;
    host.config.Extensions[1].GroupMembers = {0, 0, 101, 0, 0, 0, 0, 0, 0};
    window->sendCommand(QStringLiteral("U"));
    MemberList* group = txtGroup();
    moveFocus(group->box(0));
    group->box(0)->setText(QStringLiteral("1x"));
    moveFocus(txtName());
    // A refused entry stops the list from closing up. If "1x" had been removed as a gap, 101 would
    // have moved to the first box.
    EXPECT_EQ(group->texts(), (QStringList{u"1x"_s, u"101"_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(host.lastStatus(), StatusInvalidExtNo);
    EXPECT_TRUE(group->box(0)->hasFocus());
}

TEST_F(ExtensionsWindowTest, RefusalMessageStaysWhenTheNextBoxGivesTheFocusBack)
{
    host.config.Extensions[1].GroupType = GroupHunt;
    host.config.Extensions[1].GroupMembers = {0, 101, 102, 0, 0, 0, 0, 0, 0};
    window->sendCommand(QStringLiteral("U"));
    MemberList* group = txtGroup();
    moveFocus(group->box(1));
    group->box(1)->setText(QStringLiteral("5"));
    // Tab from one member box to the next, empty one: the focus comes back
    // and the next box's own leave check must not clear the message.
    moveFocus(group->box(2));
    EXPECT_TRUE(group->box(1)->hasFocus());
    // The 5 has given way to the 102 that stood in box 1 before.
    EXPECT_EQ(group->texts(), (QStringList{u"101"_s, u"102"_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(host.lastStatus(), StatusInvalidExtNo);
}

TEST_F(ExtensionsWindowTest, CloseBoxMinimisesAndTheSizeStays)
{
    const QSize normal = window->normalSize();
    EXPECT_EQ(window->size(), normal);
    // The window keeps one fixed size, so a resize from outside has to be undone by the time the
    // events are processed.
    window->resize(normal + QSize(50, 50));
    QApplication::processEvents();
    EXPECT_EQ(window->size(), normal);

    txtName()->setText(QStringLiteral("Mess"));
    // Closing only minimises the window, but it still stores the shown record, so the name arrives
    // without an S.
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(host.config.Extensions[1].Name.text(), QStringLiteral("Mess")) << "leaving the window stores it";
}
