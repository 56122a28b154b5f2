#include "editors/SystemWindow.h"

#include "config/BuiltinTables.h"
#include "editors/ExtensionsWindow.h"
#include "editors/NotesDialog.h"
#include "editors/TestEditorHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace keelwise;
using namespace keelwise::testing;

namespace {

class SystemWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        extensions = stage.add(new ExtensionsWindow(host));
        host.onRangesChanged = [this] { extensions->applyRecordRange(); };
        system = stage.add(new SystemWindow(host));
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
    extensions->recordScrollBar()->setValue(20);
    system->optNoSlots[2]->click();
    EXPECT_EQ(host.config.System.SlotCount, 2);
    EXPECT_TRUE(host.config.DocumentChanged);
    EXPECT_EQ(extensions->recordScrollBar()->maximum(), 16);
    EXPECT_EQ(extensions->currentIndex(), 16) << "the record shown moves into the smaller table";
    EXPECT_TRUE(extensions->recordScrollBar()->isEnabled());
}

TEST_F(SystemWindowTest, NumberingChoiceSetsTheLimitsAndKeepsTheNumbers)
{
    const std::int16_t stored = host.config.Extensions[1].ExtNo;
    system->optExtDigit[0]->click();
    EXPECT_EQ(host.config.System.ExtDigits, 0);
    EXPECT_EQ(host.config.System.MinExtNo, 10);
    EXPECT_EQ(host.config.System.MaxExtNo, 49);
    EXPECT_EQ(host.config.Extensions[1].ExtNo, stored);
    EXPECT_TRUE(host.config.DocumentChanged);
}

TEST_F(SystemWindowTest, LoggingAndPinBoxesSetTheirOwnBits)
{
    host.config.System.LoggingFlags = LoggingInternal | LoggingOutgoing;  // 6
    host.config.System.PinIdFlags = PinIdPaEnabled;
    system->sendCommand(QStringLiteral("U"));
    EXPECT_TRUE(system->chkLogging[0]->isChecked());
    EXPECT_FALSE(system->chkLogging[1]->isChecked());
    EXPECT_TRUE(system->chkLogging[2]->isChecked());
    EXPECT_FALSE(system->chkLogging[3]->isChecked());
    EXPECT_FALSE(system->chkPinID[0]->isChecked());
    EXPECT_TRUE(system->chkPinID[1]->isChecked());
    EXPECT_FALSE(host.config.DocumentChanged) << "a refresh is no edit";

    system->chkLogging[1]->click();
    EXPECT_EQ(host.config.System.LoggingFlags, 6 | LoggingIncoming);
    system->chkLogging[1]->click();
    EXPECT_EQ(host.config.System.LoggingFlags, 6);
    system->chkPinID[0]->click();
    EXPECT_EQ(host.config.System.PinIdFlags, PinIdPaEnabled | PinIdTieEnabled);
    EXPECT_TRUE(host.config.DocumentChanged);
}

TEST_F(SystemWindowTest, AndFormatBoxOnlyWithTheSwitchButItsBitIsKept)
{
    EXPECT_FALSE(system->chkLogging[AndFormatLoggingBox]->isVisibleTo(system));
    host.config.System.LoggingFlags = LoggingAndFormat;
    system->sendCommand(QStringLiteral("U"));
    system->chkLogging[0]->click();
    EXPECT_EQ(host.config.System.LoggingFlags, LoggingAndFormat | LoggingInternal);

    host.settings_.AndFormatSwitch = true;
    SystemWindow withSwitch(host);
    EXPECT_TRUE(withSwitch.chkLogging[AndFormatLoggingBox]->isVisibleTo(&withSwitch));
}

TEST_F(SystemWindowTest, RefreshShowsTheRecordWithoutMarkingAChange)
{
    host.config.System.SlotCount = 1;
    host.config.System.ExtDigits = 0;
    host.config.System.ShipName.setText(QStringLiteral("Argo"));
    system->sendCommand(QStringLiteral("U"));
    EXPECT_TRUE(system->optNoSlots[1]->isChecked());
    EXPECT_TRUE(system->optExtDigit[0]->isChecked());
    EXPECT_EQ(host.config.System.MaxExtNo, 49);
    EXPECT_EQ(system->txtShipName->text(), QStringLiteral("Argo"));
    EXPECT_EQ(extensions->recordScrollBar()->maximum(), 8);
    EXPECT_FALSE(host.config.DocumentChanged);
    EXPECT_TRUE(system->commandField()->text().isEmpty());
}

TEST_F(SystemWindowTest, ShipNameIsStoredWhenLeftOrOnStore)
{
    moveFocus(system->txtShipName);
    system->txtShipName->clear();
    QTest::keyClicks(system->txtShipName, QStringLiteral("Sea Star  "));
    EXPECT_TRUE(host.config.DocumentChanged);
    moveFocus(system->cmdNotes);
    EXPECT_EQ(host.config.System.ShipName.text(), QStringLiteral("Sea Star"));

    system->txtShipName->setText(QStringLiteral("Polar Wind"));
    system->sendCommand(QStringLiteral("S"));
    EXPECT_EQ(host.config.System.ShipName.text(), QStringLiteral("Polar Wind"));
}

TEST_F(SystemWindowTest, NotesDialogCancelChangesNothingAndOkStores)
{
    host.config.System.ShipName.setText(QStringLiteral("Argo"));
    host.config.System.ShipNotes.setText(QStringLiteral("Old"));
    {
        NotesDialog dialog(host);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Notes [Argo]"));
        EXPECT_EQ(dialog.txtNotes->toPlainText(), QStringLiteral("Old"));
        dialog.txtNotes->setPlainText(QStringLiteral("typed"));
        dialog.cmdCancel->click();
    }
    EXPECT_EQ(host.config.System.ShipNotes.text(), QStringLiteral("Old"));
    EXPECT_FALSE(host.config.DocumentChanged);

    NotesDialog dialog(host);
    dialog.show();
    dialog.txtNotes->setPlainText(QStringLiteral("Line 1\nLine 2  "));
    dialog.txtNotes->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(dialog.txtNotes->toPlainText(), QStringLiteral("Line 1\nLine 2  ")) << "the field holds 256 characters";
    dialog.cmdOK->click();
    EXPECT_EQ(host.config.System.ShipNotes.text(), QStringLiteral("Line 1\r\nLine 2"));
    EXPECT_TRUE(host.config.DocumentChanged);
}
