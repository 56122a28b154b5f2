/*
 * Drives the tie lines editor through its real widgets and checks both what they show and what
 * reaches the configuration. A test writes fields of a tie line in host.config, calls reload() so
 * that the window takes them up, then clicks or types. After that it reads the state of the
 * widgets or, once the command S has stored the boxes, the record itself. The subclasses differ in
 * constructor arguments alone, because numbering and fax gain switch must be settled before
 * SetUp() builds the window.
 */
#include "editors/TieLinesWindow.h"

#include "editors/TestEditorHost.h"
#include "model/BuiltinTables.h"
#include "support/Controls.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using namespace keelwise::testing;

using keelwise::widgettest::control;

namespace {

class TieLinesWindowTest : public ::testing::Test {
protected:
    // extDigits picks the numbering: 1 gives extensions of three digits, 0 those of two.
    explicit TieLinesWindowTest(int extDigits = 1, bool faxGainSwitch = false) : host(4, extDigits)
    {
        host.settings_.FaxGainSwitch = faxGainSwitch;
    }

    // googletest calls this after the constructors have run, so FaxGainSwitch already has its
    // value when the window is built.
    void SetUp() override { window = stage.add(new TieLinesWindow(host)); }

    // The accessors look the control up at the time of the call, so they need the window from
    // SetUp(). Indexes count from 0.
    QLineEdit* txtName() const { return control<QLineEdit>(*window, QStringLiteral("txtName")); }
    QLineEdit* txtExt1() const { return control<QLineEdit>(*window, QStringLiteral("txtExt1")); }
    QLineEdit* txtExt2() const { return control<QLineEdit>(*window, QStringLiteral("txtExt2")); }
    QLineEdit* txtFax() const { return control<QLineEdit>(*window, QStringLiteral("txtFax")); }
    QLabel* labFaxGain() const { return control<QLabel>(*window, QStringLiteral("labFaxGain")); }
    QComboBox* cmbFaxGain() const { return control<QComboBox>(*window, QStringLiteral("cmbFaxGain")); }
    QComboBox* comGroup() const { return control<QComboBox>(*window, QStringLiteral("comGroup")); }
    QCheckBox* chkFeature(int k) const { return control<QCheckBox>(*window, "chkFeature", k); }
    QRadioButton* optDial(int d) const { return control<QRadioButton>(*window, "optDial", d); }
    QCheckBox* chkAccess(int a) const { return control<QCheckBox>(*window, "chkAccess", a); }
    QLineEdit* txtGroup(int k) const { return control<QLineEdit>(*window, "txtGroup", k); }
    // Empty boxes are included, so a comparison also shows where a gap is.
    QStringList groupTexts() const
    {
        QStringList texts;
        for (int k = 0; k < MemberList::BoxCount; ++k)
            texts << txtGroup(k)->text();
        return texts;
    }
    QCheckBox* feature(int k) const { return chkFeature(k); }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Shows record 1 again after the test changed it in the configuration.
    void reload() { window->sendCommand(QStringLiteral("U")); }

    // Declared before stage because the window was given host: members are destroyed in reverse
    // order, so stage goes first.
    TestEditorHost host;
    EditorStage stage;
    TieLinesWindow* window = nullptr;
};

class TwoDigitTieLinesWindowTest : public TieLinesWindowTest {
protected:
    TwoDigitTieLinesWindowTest() : TieLinesWindowTest(0) {}
};

class FaxGainTieLinesWindowTest : public TieLinesWindowTest {
protected:
    FaxGainTieLinesWindowTest() : TieLinesWindowTest(1, true) {}
};

}  // namespace

TEST_F(TieLinesWindowTest, NightBellGreysItsExtensionAndKeepsTheNumber)
{
    // The line has to be in service, or Ext 1 would be grey for that reason and the click would
    // prove nothing.
    host.config.TieLines[1].Features[TieEnabled] = FlagOn;
    host.config.TieLines[1].IncomingExt1 = 105;
    reload();
    ASSERT_TRUE(txtExt1()->isEnabled());

    click(feature(TieNightBellForExt1));
    EXPECT_FALSE(txtExt1()->isEnabled());
    EXPECT_TRUE(txtExt2()->isEnabled());
    // The click alone marks the document as changed, before S stores anything.
    EXPECT_TRUE(host.config.DocumentChanged);
    window->sendCommand(QStringLiteral("S"));
    // A grey box still holds its text, so storing writes 105 back and not 0.
    EXPECT_EQ(host.config.TieLines[1].IncomingExt1, 105);
    EXPECT_TRUE(isOn(host.config.TieLines[1].Features[TieNightBellForExt1]));

    click(feature(TieNightBellForExt1));
    EXPECT_TRUE(txtExt1()->isEnabled());
}

TEST_F(TieLinesWindowTest, FaxRoutingTicksAndHoldsDirectDialIn)
{
    host.config.TieLines[1].Features[TieEnabled] = FlagOn;
    // Direct dial in starts off, so the tick seen later can come only from the fax routing.
    host.config.TieLines[1].Features[TieDirectDialIn] = FlagOff;
    reload();
    EXPECT_FALSE(txtFax()->isEnabled());

    click(feature(TieFaxActive));
    EXPECT_TRUE(feature(TieDirectDialIn)->isChecked());
    EXPECT_TRUE(txtFax()->isEnabled());
    click(feature(TieDirectDialIn));
    EXPECT_TRUE(feature(TieDirectDialIn)->isChecked()) << "direct dial in stays on while the fax is active";

    click(feature(TieFaxActive));
    EXPECT_FALSE(txtFax()->isEnabled());
    // Ending the fax routing frees this box but leaves its tick. Had the tick gone too, this click
    // would set it and the next check would fail.
    click(feature(TieDirectDialIn));
    EXPECT_FALSE(feature(TieDirectDialIn)->isChecked());

    // A stored line with fax routing but without direct dial in shows, and
    // so stores, it ticked.
    host.config.TieLines[1].Features[TieFaxActive] = FlagOn;
    host.config.TieLines[1].Features[TieDirectDialIn] = FlagOff;
    reload();
    EXPECT_TRUE(feature(TieDirectDialIn)->isChecked());
}

TEST_F(TieLinesWindowTest, OutOfServiceGreysAllButNameEnabledAutoDetectAndFaxGain)
{
    TieLineRecord& tie = host.config.TieLines[1];
    tie.Features[TieEnabled] = FlagOn;
    // Prepares the way back into service: this night bell must keep Ext 2 grey then, while the
    // hunt group lets the member boxes open.
    tie.Features[TieNightBellForExt2] = FlagOn;
    tie.GroupType = GroupHunt;
    reload();

    click(feature(TieEnabled));
    for (int k : {0, 1, 2, 3})
        EXPECT_FALSE(feature(k)->isEnabled()) << k;
    // The element type is spelled out because the pointers are of different widget classes, from
    // which no common type is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{txtExt1(), txtExt2(), txtFax(),
                                                      optDial(0), optDial(1), comGroup(),
                                                      txtGroup(0), chkAccess(0),
                                                      chkAccess(7)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(txtName()->isEnabled());
    EXPECT_TRUE(feature(TieEnabled)->isEnabled());
    // Auto detect stays open while options 0 and 1 are grey, so the dial options cannot be
    // switched as one group.
    EXPECT_TRUE(optDial(DialAutoDetect)->isEnabled());

    // Going back into service must work out the state of the boxes from their own conditions, not
    // simply open what was closed.
    click(feature(TieEnabled));
    EXPECT_TRUE(txtExt1()->isEnabled());
    EXPECT_FALSE(txtExt2()->isEnabled()) << "its night bell is still ticked";
    EXPECT_FALSE(txtFax()->isEnabled()) << "the fax is not active";
    EXPECT_TRUE(txtGroup(0)->isEnabled());
    EXPECT_TRUE(chkAccess(3)->isEnabled());
    widgettest::saveScreenshot(*window, QStringLiteral("frmTies"));
}

TEST_F(TieLinesWindowTest, WithoutTheSwitchTheFaxGainIsHiddenButKept)
{
    // The gain must survive a store although its box is hidden; a default written by S would be
    // lost on the user unnoticed.
    host.config.TieLines[1].FaxGain = 12;
    reload();
    EXPECT_FALSE(cmbFaxGain()->isVisible());
    EXPECT_FALSE(labFaxGain()->isVisible());
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.TieLines[1].FaxGain, 12);
}

TEST_F(FaxGainTieLinesWindowTest, WithTheSwitchTheFaxGainFollowsTheFaxRouting)
{
    host.config.TieLines[1].Features[TieEnabled] = FlagOn;
    host.config.TieLines[1].FaxGain = 3;
    reload();
    // isVisible() also needs the parents to be shown, so this tells that the test without the
    // switch meets a hidden box and not just an unshown window.
    EXPECT_TRUE(cmbFaxGain()->isVisible());
    EXPECT_EQ(cmbFaxGain()->count(), FaxGainStepCount);
    EXPECT_EQ(cmbFaxGain()->currentText(), faxGainText(3));
    EXPECT_FALSE(cmbFaxGain()->isEnabled());
    click(feature(TieFaxActive));
    EXPECT_TRUE(cmbFaxGain()->isEnabled());
    // Takes the line out of service while the fax routing stays ticked, which tells the two
    // conditions apart.
    click(feature(TieEnabled));
    EXPECT_TRUE(cmbFaxGain()->isEnabled()) << "the fax gain is not governed by Enabled";
}

TEST_F(TieLinesWindowTest, DialTypeShowsAndStoresAndAnUnknownOneIsKept)
{
    host.config.TieLines[1].Features[TieEnabled] = FlagOn;
    host.config.TieLines[1].DialType = DialLoopDisconnect;
    reload();
    EXPECT_TRUE(optDial(DialLoopDisconnect)->isChecked());
    click(optDial(DialAutoDetect));
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.TieLines[1].DialType, DialAutoDetect);

    // No option button stands for 7, so none is checked after reload(). Storing without a chosen
    // button must leave DialType alone, or a value the editor does not know would be destroyed.
    host.config.TieLines[1].DialType = 7;
    reload();
    for (int d = 0; d < TieLinesWindow::DialOptionCount; ++d)
        EXPECT_FALSE(optDial(d)->isChecked()) << d;
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.TieLines[1].DialType, 7);
}

TEST_F(TwoDigitTieLinesWindowTest, FaxBoxOutOfRangeGoesBackWithTheMessage)
{
    host.config.TieLines[1].Features[TieEnabled] = FlagOn;
    host.config.TieLines[1].Features[TieFaxActive] = FlagOn;
    host.config.TieLines[1].FaxExt = 12;
    reload();
    // The box needs the focus first, as the check runs when it is left. 100 lies outside the
    // two-digit numbering, so 12 returns.
    moveFocus(txtFax());
    txtFax()->setText(QStringLiteral("100"));
    moveFocus(txtName());
    EXPECT_EQ(txtFax()->text(), u"12"_s);
    EXPECT_EQ(host.lastStatus(), StatusInvalidExtNo);
    EXPECT_TRUE(txtFax()->hasFocus());
}

TEST_F(TieLinesWindowTest, RefusedEntryGoesBackToTheRecordShownNotTheOneEntered)
{
    // The lines get 101 and 102, so the number that comes back tells its record. Both are enabled,
    // because a box greyed by the step would lose the focus.
    for (int line : {1, 2}) {
        host.config.TieLines[std::size_t(line)].Features[TieEnabled] = FlagOn;
        host.config.TieLines[std::size_t(line)].IncomingExt1 = std::int16_t(100 + line);
    }
    reload();
    moveFocus(txtExt1());
    window->recordScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(window->currentIndex(), 2);
    ASSERT_TRUE(txtExt1()->hasFocus());

    // Not a number: it stays, and the focus comes back; that is no new
    // entry, so the text to go back to is still the record's.
    txtExt1()->selectAll();
    QTest::keyClicks(txtExt1(), QStringLiteral("1x"));
    QTest::keyClick(txtExt1(), Qt::Key_Tab);
    // Lets pending events run, since the focus may come back through one of them.
    QApplication::processEvents();
    ASSERT_TRUE(txtExt1()->hasFocus());
    EXPECT_EQ(txtExt1()->text(), u"1x"_s);
    txtExt1()->selectAll();
    QTest::keyClicks(txtExt1(), QStringLiteral("999"));
    QTest::keyClick(txtExt1(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(txtExt1()->text(), u"102"_s);
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.TieLines[2].IncomingExt1, 102);
}

TEST_F(TieLinesWindowTest, MemberListCompactsWhateverTheCheckFindsAndSaysNothing)
{
    TieLineRecord& tie = host.config.TieLines[1];
    tie.Features[TieEnabled] = FlagOn;
    tie.GroupType = GroupHunt;
    // Box k shows element k + 1, and 0 shows as empty: the boxes start as 101, empty, 103 and four
    // empty ones.
    tie.GroupMembers = {0, 101, 0, 103, 0, 0, 0, 0, 0};
    reload();
    const std::size_t messagesBefore = host.statusMessages.size();

    moveFocus(txtGroup(1));
    txtGroup(1)->setText(QStringLiteral("900"));
    moveFocus(txtName());

    // Out of range: the text on entry (empty) comes back, and the list
    // still closes up.
    EXPECT_EQ(groupTexts(), (QStringList{u"101"_s, u"103"_s, u""_s, u""_s, u""_s, u""_s, u""_s}));

    // Not a number, but its leading digits are an extension: it stays, with
    // the focus.
    moveFocus(txtGroup(0));
    txtGroup(0)->setText(QStringLiteral("105x"));
    moveFocus(txtName());
    EXPECT_EQ(txtGroup(0)->text(), u"105x"_s);
    EXPECT_TRUE(txtGroup(0)->hasFocus());
    // A proper number has to be left here, so that the next case starts from 101 and not from
    // 105x.
    txtGroup(0)->setText(QStringLiteral("101"));
    moveFocus(txtName());
    // Leading digits outside the numbering: back to the text on entry.
    moveFocus(txtGroup(0));
    // 12 would do in the two-digit numbering, but not in this one.
    txtGroup(0)->setText(QStringLiteral("12a"));
    moveFocus(txtName());
    EXPECT_EQ(txtGroup(0)->text(), u"101"_s);
    // Starts at messagesBefore to pass over earlier reports. Other messages are allowed; the fax
    // box, by contrast, reports a refused number with this very status.
    for (std::size_t i = messagesBefore; i < host.statusMessages.size(); ++i)
        EXPECT_NE(host.statusMessages[i], StatusInvalidExtNo);
}

// What a user finds the controls by does what it says: the caption, the
// walk over the tie lines of the system size, the two "N. Bell" boxes told
// apart by the extension they grey, the access boxes by the digit they store.
TEST_F(TieLinesWindowTest, ControlsDoWhatTheirNamesSay)
{
    EXPECT_EQ(window->windowTitle(), u"Tie Lines"_s);
    EXPECT_EQ(comGroup()->currentText(), u"<none>"_s);

    // Four line cards hold eight tie lines, two a card.
    host.config.TieLines[8].Name.setText(QStringLiteral("Aft"));
    QScrollBar* scroll = window->recordScrollBar();
    QTest::keyClick(scroll, Qt::Key_End);
    EXPECT_EQ(window->currentIndex(), 8);
    EXPECT_EQ(window->equipmentBox()->text(), u"8"_s);
    EXPECT_EQ(txtName()->text(), u"Aft"_s);
    // A page is two records, as many as one line card holds: from 8 to 6.
    QTest::keyClick(scroll, Qt::Key_PageUp);
    EXPECT_EQ(window->currentIndex(), 6);
    QTest::keyClick(scroll, Qt::Key_Home);
    ASSERT_EQ(window->currentIndex(), 1);

    host.config.TieLines[1].Features[TieEnabled] = FlagOn;
    reload();
    // The second row swaps greyed and kept, so a night bell wired to the wrong extension fails.
    const struct {
        const char* name;
        QLineEdit* greyed;
        QLineEdit* kept;
    } bells[] = {{"N. Bell (Ext 1)", txtExt1(), txtExt2()},
                 {"N. Bell (Ext 2)", txtExt2(), txtExt1()}};
    for (const auto& bell : bells) {
        SCOPED_TRACE(bell.name);
        QCheckBox* box = nullptr;
        for (QCheckBox* candidate : window->findChildren<QCheckBox*>())
            if (candidate->accessibleName() == QLatin1String(bell.name))
                box = candidate;
        ASSERT_NE(box, nullptr);
        click(box);
        EXPECT_FALSE(bell.greyed->isEnabled());
        EXPECT_TRUE(bell.kept->isEnabled());
        // Takes the tick away again, so the other bell starts with both extension boxes open.
        click(box);
    }

    // The boxes "2" .. "9" are the digits a caller dials for the line.
    for (int digit = 2; digit <= 9; ++digit) {
        QCheckBox* box = chkAccess(digit - 2);
        EXPECT_EQ(box->text(), QString::number(digit));
    }
    click(chkAccess(7));
    window->sendCommand(QStringLiteral("S"));
    // The box for digit 9 has index 7, so element 7 alone is on. An index off by one, or the digit
    // used as index, would show.
    for (int a = 0; a < 8; ++a)
        EXPECT_EQ(isOn(host.config.TieLines[1].AccessDigits[std::size_t(a)]), a == 7) << a;
}
