/*
 * Checks the window for public address lines against host.config.PaLines: the display of a line
 * out of service, the range of lines the slot count allows, and the way boxes select their text on
 * entry. A test changes the record, calls reload() to show it, works the controls and sends S
 * before it reads the record back. A new slot count reaches the window through applyRecordRange().
 */
#include "editors/PaLinesWindow.h"

#include "editors/TestEditorHost.h"
#include "support/Controls.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using namespace keelwise::testing;

namespace {

class PaLinesWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window = stage.add(new PaLinesWindow(host)); }
    void reload() { window->sendCommand(QStringLiteral("U")); }
    QCheckBox* chkEnabled() const { return widgettest::control<QCheckBox>(*window, QStringLiteral("chkEnabled")); }
    QLineEdit* txtName() const { return widgettest::control<QLineEdit>(*window, QStringLiteral("txtName")); }
    QCheckBox* chkAccess(int digit) const { return widgettest::control<QCheckBox>(*window, "chkAccess", digit); }

    TestEditorHost host;
    EditorStage stage;
    PaLinesWindow* window = nullptr;
};

}  // namespace

TEST_F(PaLinesWindowTest, LineOutOfServiceShowsItsTicksGreyedAndKeepsThem)
{
    PaLineRecord& pa = host.config.PaLines[1];
    pa.Enabled = FlagOff;
    // Ticks boxes 0, 2 and 7. They must stay visible while the line is off, so that switching it
    // on again loses nothing.
    pa.AccessDigits = {FlagOn, 0, FlagOn, 0, 0, 0, 0, FlagOn};
    reload();
    for (int a = 0; a < PaLinesWindow::AccessBoxCount; ++a) {
        EXPECT_FALSE(chkAccess(a)->isEnabled()) << a;
        EXPECT_EQ(chkAccess(a)->isChecked(), isOn(pa.AccessDigits[std::size_t(a)])) << a;
    }
    EXPECT_TRUE(txtName()->isEnabled());
    // auto makes a copy here. A reference would compare the record with itself after the store.
    const auto before = pa.AccessDigits;
    window->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(pa.AccessDigits, before);

    QTest::mouseClick(chkEnabled(), Qt::LeftButton);
    EXPECT_TRUE(chkAccess(0)->isEnabled());
    EXPECT_TRUE(host.config.DocumentChanged);
    // pa refers to the record inside host.config, so the stored flag can be read through it
    // directly.
    window->sendCommand(QStringLiteral("S"));
    EXPECT_TRUE(isOn(pa.Enabled));
    widgettest::saveScreenshot(*window, QStringLiteral("frmPAs"));
}

TEST_F(PaLinesWindowTest, OneSlotFixesTheLineAndTwoSlotsWalkOneToTwo)
{
    host.config.System.SlotCount = 1;
    window->applyRecordRange();
    EXPECT_FALSE(window->recordScrollBar()->isEnabled());
    EXPECT_FALSE(window->equipmentBox()->isEnabled());

    host.config.System.SlotCount = 2;
    window->applyRecordRange();
    EXPECT_TRUE(window->recordScrollBar()->isEnabled());
    EXPECT_EQ(window->recordScrollBar()->minimum(), 1);
    EXPECT_EQ(window->recordScrollBar()->maximum(), 2);

    moveFocus(window->equipmentBox());
    // With two slots, 3 is one past the last line, so the box returns to 1.
    window->equipmentBox()->setText(QStringLiteral("3"));
    moveFocus(txtName());
    EXPECT_EQ(window->equipmentBox()->text(), u"1"_s);
    EXPECT_EQ(window->currentIndex(), 1);
}

TEST_F(PaLinesWindowTest, NameSelectsOnEntryTheEquipmentBoxDoesNot)
{
    txtName()->setText(QStringLiteral("Deck"));
    // Both boxes are given text first, since an empty box has no selection in any case and would
    // prove nothing.
    window->equipmentBox()->setText(QStringLiteral("1"));
    moveFocus(txtName());
    EXPECT_EQ(txtName()->selectedText(), u"Deck"_s);
    moveFocus(window->equipmentBox());
    EXPECT_TRUE(window->equipmentBox()->selectedText().isEmpty());
    EXPECT_EQ(window->windowTitle(), u"Public Address Lines"_s);
    // Control indices start at 0, so box 4 carries the label for 5.
    EXPECT_EQ(chkAccess(4)->text(), u"5 (0)"_s);
}
