/*
 * Drives a live PIN window with key, mouse, paste and drop events and compares its boxes with the
 * PIN records of the host's configuration. On the first page row 0 shows PIN ID 1, so row n
 * belongs to `Pins[n + 1]`. A test that writes a record directly sends command U afterwards, which
 * brings the boxes in line with it. Name, PIN and access boxes are stored when the focus leaves
 * them or on command S, so the tests move the focus before they read the record.
 */
#include "editors/PinsWindow.h"

#include "editors/TestEditorHost.h"
#include "editors/TextInsertions.h"
#include "model/PinEntryRules.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using namespace keelwise::testing;
using keelwise::widgettest::control;
using keelwise::widgettest::ModalAnswers;

namespace {

// Each test starts on the first page with every PIN switched on, so that all ten rows can be typed
// in.
class PinsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PIN records count from 1, hence the loop includes PinCount. A row whose PIN is off has
        // its boxes disabled, and a disabled widget takes neither focus nor keys.
        for (int n = 1; n <= Configuration::PinCount; ++n)
            host.config.Pins[std::size_t(n)].Enabled = FlagOn;
        window = stage.add(new PinsWindow(host));
        window->sendCommand(QStringLiteral("U"));
    }

    // In all these lookups `row` is the place on the page, 0 to 9, not a PIN ID: after scrolling,
    // the same widget shows another record.
    QLabel* labNo(int row) const { return control<QLabel>(*window, "labNo", row); }
    QCheckBox* chkActive(int row) const { return control<QCheckBox>(*window, "chkActive", row); }
    QLineEdit* txtName(int row) const { return control<QLineEdit>(*window, "txtName", row); }
    QLineEdit* pin(int row) const { return control<QLineEdit>(*window, "txtPIN", row); }
    QLineEdit* access(int row) const { return control<QLineEdit>(*window, "txtFeature", row); }
    QGroupBox* f3Pins() const { return control<QGroupBox>(*window, QStringLiteral("f3Pins")); }
    QScrollBar* scrollPins() const { return control<QScrollBar>(*window, QStringLiteral("scrollPins")); }
    QListWidget* lstTypes() const { return control<QListWidget>(*window, QStringLiteral("lstTypes")); }
    QPlainTextEdit* Text1() const { return control<QPlainTextEdit>(*window, QStringLiteral("Text1")); }
    QTimer* timer1() const { return control<QTimer>(*window, QStringLiteral("Timer1")); }

    // The window works on this host and belongs to the stage's main window. Members are destroyed
    // in reverse order, so the host has to stay declared before the stage to outlive the window.
    TestEditorHost host;
    EditorStage stage;
    PinsWindow* window = nullptr;
    ModalAnswers answers;
};

}  // namespace

TEST_F(PinsWindowTest, PagesOfTenEndWith246To255)
{
    // A page starting at 250 would run to 259, past the last PIN ID, so the top is held at 246 and
    // row 9 shows 246 + 9 = 255.
    scrollPins()->setValue(250);
    EXPECT_EQ(window->pageTop(), 246);
    EXPECT_EQ(labNo(0)->text(), u"246"_s);
    EXPECT_EQ(labNo(9)->text(), u"255"_s);
    // Each row's boxes are read out with the PIN ID they show.
    EXPECT_EQ(chkActive(0)->accessibleName(), u"Active 246"_s);
    EXPECT_EQ(txtName(9)->accessibleName(), u"Name 255"_s);
    EXPECT_EQ(pin(9)->accessibleName(), u"PIN 255"_s);
    EXPECT_EQ(access(0)->accessibleName(), u"Access 246"_s);
    scrollPins()->setValue(11);
    EXPECT_EQ(labNo(0)->text(), u"11"_s);
    EXPECT_EQ(txtName(0)->accessibleName(), u"Name 11"_s);
    EXPECT_EQ(scrollPins()->pageStep(), 10);
    // The bar's range ends at the last PIN ID, not at the last page top, so it is the window that
    // has to hold the top at 246.
    EXPECT_EQ(scrollPins()->maximum(), 255);
}

TEST_F(PinsWindowTest, PinBoxShowsFourDigitsTakesDigitsOnlyAndWarnsOncePerValue)
{
    host.config.Pins[1].PinCode = 42;
    host.config.Pins[2].PinCode = 1234;
    window->sendCommand(QStringLiteral("U"));
    EXPECT_EQ(pin(0)->text(), u"0042"_s);

    moveFocus(pin(1));
    // With everything selected, the first accepted key replaces 1234. Of the keys 1, a, 2, -, 3
    // the digits stay; a working backspace would leave 12.
    pin(1)->selectAll();
    QTest::keyClicks(pin(1), QStringLiteral("1a2-3"));
    QTest::keyClick(pin(1), Qt::Key_Backspace);
    EXPECT_EQ(pin(1)->text(), u"123"_s) << "letters and backspace are discarded";
    // The document counts as changed from the typing on, before the box is left and the record
    // written.
    EXPECT_TRUE(host.config.DocumentChanged);

    // The answer has to be in place before the focus moves, because leaving the box with 123,
    // which is below 1000, brings up the warning.
    answers.answer(QStringLiteral("OK"));
    moveFocus(access(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.seen().size() == 1; }, 2000));
    EXPECT_EQ(answers.seen()[0].text, u"PIN must between 1000 and 9999"_s);
    EXPECT_EQ(host.config.Pins[2].PinCode, 123) << "stored all the same";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pin(1)->hasFocus(); }, 2000)) << "the focus goes back to the box";

    // Leaving again with the same value gives no warning.
    moveFocus(access(1));
    // There is no condition to wait for when nothing should happen, so events run for a while and
    // the count must still be one.
    QTest::qWait(100);
    EXPECT_EQ(answers.seen().size(), 1u);
}

TEST_F(PinsWindowTest, EmptyAndOverlongPinBoxesStoreWhatTheFieldHolds)
{
    // One answer for each warning to come: the empty box stores 0 and the overlong one 32767, both
    // outside 1000 to 9999.
    answers.answer(QStringLiteral("OK"));
    answers.answer(QStringLiteral("OK"));
    host.config.Pins[1].PinCode = 1234;
    window->sendCommand(QStringLiteral("U"));
    moveFocus(pin(0));
    pin(0)->clear();
    moveFocus(access(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.seen().size() == 1; }, 2000));
    EXPECT_EQ(host.config.Pins[1].PinCode, 0);
    // Storing happens on leaving the box, so the second entry waits until the deferred focus
    // return has put the focus back there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pin(0)->hasFocus(); }, 2000));
    // `setText` goes round the filter on typed keys, which is how twelve digits get in. The number
    // is too large for the 16-bit field and ends at its maximum instead of wrapping.
    pin(0)->setText(QStringLiteral("123456789012"));
    moveFocus(access(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.seen().size() == 2; }, 2000));
    EXPECT_EQ(host.config.Pins[1].PinCode, 32767);
}

TEST_F(PinsWindowTest, AccessBoxTakesEPTInUpperCaseAndExplainsThem)
{
    moveFocus(access(3));
    access(3)->selectAll();
    // Of t, p, x, e, 1 only the access letters stay, raised and in the order typed. The backspace
    // is discarded here as well.
    QTest::keyClicks(access(3), QStringLiteral("tpxe1"));
    QTest::keyClick(access(3), Qt::Key_Backspace);
    EXPECT_EQ(access(3)->text(), u"TPE"_s);
    moveFocus(txtName(3));
    // Each letter sets one flag of the record, and the three flags together make 7.
    EXPECT_EQ(host.config.Pins[4].Features, 7);

    // The explanation, at once with the right button, after the timer on a
    // hover; a move over a name box takes it away.
    QTest::mousePress(access(3), Qt::RightButton);
    EXPECT_TRUE(Text1()->isVisible());
    // The lines come in the order E, P, T although the letters were typed as T, P, E.
    EXPECT_EQ(Text1()->toPlainText(), u"Engineer\nPA Access\nTie Access\n"_s);
    widgettest::saveScreenshot(*window, QStringLiteral("frmPins-explanation"));
    // With the right button the explanation lasts only while the button is held.
    QTest::mouseRelease(access(3), Qt::RightButton);
    EXPECT_FALSE(Text1()->isVisible());

    // A short interval keeps the hover delay from slowing the test.
    timer1()->setInterval(20);
    QTest::mouseMove(access(3));
    // The move is also sent as an event built by hand, so that the box receives one with no button
    // pressed wherever the real pointer is. `sendEvent` returns after delivery, so the hover row
    // can be read at once, before the timer brings up the text.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), access(3)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(access(3), &move);
    EXPECT_EQ(window->hoverRow(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text1()->isVisible(); }, 2000));
    // The timer must not keep running once the explanation is up.
    EXPECT_FALSE(timer1()->isActive());
    QMouseEvent away(QEvent::MouseMove, QPointF(5, 5), txtName(3)->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(txtName(3), &away);
    EXPECT_FALSE(Text1()->isVisible());
    EXPECT_EQ(window->hoverRow(), PinsWindow::NoRow);
}

TEST_F(PinsWindowTest, ActiveBoxGreysItsRowAndStoresAtOnce)
{
    // Row 2 is PIN ID 3. No focus move follows, because the check box writes its record on the
    // click itself.
    QTest::mouseClick(chkActive(2), Qt::LeftButton);
    EXPECT_FALSE(isOn(host.config.Pins[3].Enabled));
    for (QWidget* w : std::initializer_list<QWidget*>{labNo(2), txtName(2), pin(2), access(2)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(txtName(3)->isEnabled());
    EXPECT_TRUE(host.config.DocumentChanged);
}

TEST_F(PinsWindowTest, F2ListOpensBelowInTheUpperRowsAboveInTheLower)
{
    // One row from each half of the page, since the side on which the list opens changes at row 5.
    for (int row : {1, 8}) {
        moveFocus(access(row));
        QTest::keyClick(access(row), Qt::Key_F2);
        ASSERT_TRUE(lstTypes()->isVisible()) << row;
        EXPECT_TRUE(lstTypes()->hasFocus());
        // The box's geometry is relative to its frame and the list's to the window, so the frame's
        // position is added before the two are compared.
        const QRect box = access(row)->geometry().translated(f3Pins()->pos());
        EXPECT_EQ(lstTypes()->x(), box.left());
        // `QRect::bottom()` is the last pixel row inside the rectangle, top + height - 1, so one
        // is added to get the edge where box and list touch.
        if (row < 5)
            EXPECT_EQ(lstTypes()->y(), box.bottom() + 1) << "below row " << row;
        else
            EXPECT_EQ(lstTypes()->geometry().bottom() + 1, box.top()) << "above row " << row;
        if (row == 8)
            widgettest::saveScreenshot(*window, QStringLiteral("frmPins-list"));
        // Moving to a name box closes the list, but the focus ends in the access box the list was
        // opened from. That return is deferred, so events are processed before the check.
        moveFocus(txtName(0));
        QApplication::processEvents();
        EXPECT_FALSE(lstTypes()->isVisible());
        EXPECT_TRUE(access(row)->hasFocus()) << "the focus goes back to the access box";
    }
    EXPECT_EQ(lstTypes()->count(), 3);
    EXPECT_EQ(window->windowTitle(), u"PIN Access"_s);
}

TEST_F(PinsWindowTest, CommandSStoresTheBoxBeingTyped)
{
    moveFocus(txtName(0));
    // The focus stays in the box, so leaving it cannot be what stores the name: the command has to
    // do it.
    txtName(0)->setText(QStringLiteral("Bosun"));
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.Pins[1].Name.text(), u"Bosun"_s);
    EXPECT_TRUE(window->commandField()->text().isEmpty());
}

TEST_F(PinsWindowTest, KeyboardAloneWalksEachRowAndEveryPage)
{
    // Tab goes along a row, then to the next row, and at the end to the
    // scroll bar.
    std::vector<QWidget*> expected;
    // Four boxes for each row in reading order; the labels are no Tab stops.
    for (int k = 0; k < PinsWindow::RowCount; ++k)
        for (QWidget* w : std::initializer_list<QWidget*>{chkActive(k), txtName(k),
                                                          pin(k), access(k)})
            expected.push_back(w);
    expected.push_back(scrollPins());
    chkActive(0)->setFocus(Qt::TabFocusReason);
    // The first widget already has the focus, so the walk starts at index 1. Each Tab goes to the
    // widget reached by the one before, so a wrong step ends the test instead of failing all later
    // ones.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), expected[i])
            << "step " << i << ": " << qPrintable(QApplication::focusWidget()->objectName());
    }
    QTest::keyClick(scrollPins(), Qt::Key_End, Qt::ControlModifier);
    widgettest::saveScreenshot(*window, QStringLiteral("frmPins-last-page"));

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int top;
    };
    // From a box, from a check box and from the scroll bar alike.
    for (QWidget* from : std::initializer_list<QWidget*>{pin(3), chkActive(5), scrollPins()}) {
        // Every starting widget begins on the first page, because the key sequence below builds on
        // the top left by the key before: 1, 11, 21, 11, 246, still 246, 236, 1, still 1.
        scrollPins()->setValue(1);
        from->setFocus(Qt::TabFocusReason);
        for (const Case& c : {Case{Qt::Key_PageDown, Qt::NoModifier, 11}, Case{Qt::Key_PageDown, Qt::NoModifier, 21},
                              Case{Qt::Key_PageUp, Qt::NoModifier, 11}, Case{Qt::Key_End, Qt::ControlModifier, 246},
                              Case{Qt::Key_PageDown, Qt::NoModifier, 246}, Case{Qt::Key_PageUp, Qt::NoModifier, 236},
                              Case{Qt::Key_Home, Qt::ControlModifier, 1}, Case{Qt::Key_PageUp, Qt::NoModifier, 1}}) {
            QTest::keyClick(from, c.key, c.modifiers);
            EXPECT_EQ(window->pageTop(), c.top) << qPrintable(from->objectName()) << " key " << c.key;
            // Paging changes the records shown in the rows, not the widget that has the focus.
            EXPECT_TRUE(from->hasFocus());
        }
    }
    EXPECT_EQ(labNo(0)->text(), u"1"_s);
    // The scroll bar's own arrows step one PIN ID.
    QTest::keyClick(scrollPins(), Qt::Key_Down);
    EXPECT_EQ(window->pageTop(), 2);
}

TEST_F(PinsWindowTest, PastedTextIsFilteredAsTypedTextAndStoredAsShown)
{
    host.config.Pins[1].PinCode = 4321;
    window->sendCommand(QStringLiteral("U"));
    QString words;
    // Each 14-character repeat yields the digits 1 and 2, so two repeats fill the PIN box with
    // 1212 and the remaining 8390 characters must add nothing.
    while (words.size() < 8418)
        words += QStringLiteral("Deep test 12, ");
    words.truncate(8418);

    // The PIN box keeps the first four digits; the access box the letters
    // E, P and T, raised, as if each character had been typed.
    moveFocus(pin(0));
    pin(0)->selectAll();
    paste(pin(0), words);
    EXPECT_EQ(pin(0)->text(), u"1212"_s);
    moveFocus(access(0));
    access(0)->selectAll();
    paste(access(0), QStringLiteral("Deep test 12"));
    // D, s, the blanks and the digits fall out of "Deep test 12", which leaves e, e, p, t, e, t.
    EXPECT_EQ(access(0)->text(), u"EEPTET"_s);
    moveFocus(txtName(0));
    EXPECT_EQ(host.config.Pins[1].PinCode, 1212);
    // Repeated letters set the same flag again, so EEPTET stores the same as EPT.
    EXPECT_EQ(host.config.Pins[1].Features, PinAccessEngineer | PinAccessPa | PinAccessTie);
    EXPECT_TRUE(answers.seen().empty()) << "1212 is a PIN: no warning";
    EXPECT_TRUE(host.config.DocumentChanged);

    // A paste that keeps nothing changes nothing, the selection included.
    moveFocus(access(1));
    access(1)->setText(QStringLiteral("P"));
    access(1)->selectAll();
    paste(access(1), QStringLiteral("xyz"));
    EXPECT_EQ(access(1)->text(), u"P"_s);
    pin(1)->clear();
    // The letters and the blank fall out, and of 98765 the first four digits fit. The second drop
    // finds the box full and must not push out a digit.
    dropText(pin(1), QStringLiteral("PIN 98765"));
    EXPECT_EQ(pin(1)->text(), u"9876"_s);
    dropText(pin(1), QStringLiteral("5"));
    EXPECT_EQ(pin(1)->text(), u"9876"_s) << "four digits are all a PIN has";
}
