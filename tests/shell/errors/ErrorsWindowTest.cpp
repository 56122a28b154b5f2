// The error list window: the check's text as it is, and a double-click on a
// line that names a record asking for that record.
#include "shell/errors/ErrorsWindow.h"

#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using widgettest::control;

// A new configuration with a duplicate at position 5 and a tie line whose
// fax extension does not exist.
CheckResult resultWithErrors()
{
    // The resulting text has four lines: the start line at 0, the extension at 1, the tie line at
    // 2 and a closing line at 3. The tests below address lines by these numbers.
    Configuration config = fixtures::newConfiguration(2, 1);
    // Position 5 repeats the number of position 2, and the later of the two is the one reported.
    config.Extensions[5].ExtNo = config.Extensions[2].ExtNo;
    config.TieLines[3].FaxExt = 400;
    return CheckConfiguration(config, false);
}

class ErrorsWindowTest : public ::testing::Test {
protected:
    ErrorsWindowTest()
    {
        // Clicks are aimed at coordinates taken from the laid-out text, so the window has to be on
        // screen first. EXPECT is used because a constructor cannot hold the fatal ASSERT macros.
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Double-clicks the middle of line `index` of the text box.
    void doubleClickLine(int index)
    {
        QPlainTextEdit* box = txtErrors;
        // A block is one line of the text, however it wraps. An emptied document still has block
        // 0, so index 0 stays usable after Clear.
        QTextCursor cursor(box->document()->findBlockByNumber(index));
        const QRect rect = box->cursorRect(cursor);
        // cursorRect() is in viewport coordinates, hence the viewport as target. The point lies 20
        // pixels right of the line's start, halfway down its height.
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 20, rect.center().y()));
    }

    // Must stay ahead of the two pointers, since members are initialised in this order and the
    // lookups search the window.
    ErrorsWindow window;
    QPlainTextEdit* txtErrors = control<QPlainTextEdit>(window, QStringLiteral("txtErrors"));
    QPushButton* cmdClear = control<QPushButton>(window, QStringLiteral("cmdClear"));
};

TEST_F(ErrorsWindowTest, ShowsTheCheckTextLineByLine)
{
    const CheckResult result = resultWithErrors();
    ASSERT_EQ(result.errorCount, 2) << result.text.toStdString();
    window.showResult(result);
    EXPECT_EQ(window.text().split(QLatin1Char('\n')), result.lines());
    EXPECT_EQ(window.windowTitle(), u"Errors"_s);
    EXPECT_EQ(cmdClear->text(), u"Clear"_s);
    EXPECT_EQ(txtErrors->accessibleName(), u"Configuration Errors"_s);
    widgettest::saveScreenshot(window, QStringLiteral("frmErrors"));
}

TEST_F(ErrorsWindowTest, DoubleClickOnALineAsksForItsRecord)
{
    window.showResult(resultWithErrors());
    QSignalSpy activated(&window, &ErrorsWindow::locationActivated);

    doubleClickLine(0);  // "Start of Error Checking"
    EXPECT_EQ(activated.count(), 0);

    doubleClickLine(1);
    ASSERT_EQ(activated.count(), 1);
    // takeFirst() also removes the signal from the spy, so the next count starts from zero again.
    EXPECT_EQ(activated.takeFirst().at(0).value<CheckLocation>(), CheckLocation::extension(5));

    doubleClickLine(2);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.takeFirst().at(0).value<CheckLocation>(), CheckLocation::tieLine(3));

    // Far below the last line is no line at all.
    QTest::mouseDClick(txtErrors->viewport(), Qt::LeftButton, {},
                       QPoint(20, txtErrors->viewport()->height() - 3));
    // A text box maps a point below its text to the last line, so the window has to tell the two
    // apart itself.
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(ErrorsWindowTest, ReturnOnALineAsksForItsRecord)
{
    window.showResult(resultWithErrors());
    QSignalSpy activated(&window, &ErrorsWindow::locationActivated);
    QPlainTextEdit* box = txtErrors;
    box->setFocus();
    box->setTextCursor(QTextCursor(box->document()->findBlockByNumber(2)));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.takeFirst().at(0).value<CheckLocation>(), CheckLocation::tieLine(3));
    // Four is the untouched count; an inserted line break would make it five.
    EXPECT_EQ(window.text().split(QLatin1Char('\n')).size(), 4) << "Return must not edit the text";
}

TEST_F(ErrorsWindowTest, ClearEmptiesTheTextAndItsRecords)
{
    window.showResult(resultWithErrors());
    QSignalSpy activated(&window, &ErrorsWindow::locationActivated);
    QTest::mouseClick(cmdClear, Qt::LeftButton);
    EXPECT_TRUE(window.text().isEmpty());
    EXPECT_TRUE(window.locationOfLine(1).isNone());
    doubleClickLine(0);
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(ErrorsWindowTest, RenumberingLinesNameTheirPositions)
{
    Configuration config = fixtures::newConfiguration(1, 1);
    // Position 32 uses the number of position 1, in service.
    config.Extensions[32].ExtNo = config.Extensions[1].ExtNo;
    // With true as second argument the clash is not counted as an error, yet its line still names
    // a position: records do not depend on errorCount.
    const CheckResult result = CheckConfiguration(config, true);
    ASSERT_EQ(result.errorCount, 0);
    window.showResult(result);
    ASSERT_GE(window.text().split(QLatin1Char('\n')).size(), 2);
    EXPECT_EQ(window.locationOfLine(0), CheckLocation{});
    EXPECT_EQ(window.locationOfLine(1), CheckLocation::extension(32));
}

}  // namespace
}  // namespace keelwise
