// The drawing layer: numbers, offsets, the text position and the fonts.
#include "ReportRecording.h"

#include "print/ReportFonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace keelwise::printtest;

TEST(PrintNumberText, BlankForThePositiveSignAndOneAfter)
{
    // A number takes the place of its sign and a blank behind it, so 7 becomes " 7 " and -1
    // becomes "-1 ". Text printed next to a number needs no blank of its own.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, " 0 "}, {7, " 7 "}, {255, " 255 "}, {9999, " 9999 "}, {-1, "-1 "}, {-32768, "-32768 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printNumberText(c.value), QLatin1String(c.text)) << c.value;
}

TEST(PageDevice, ReducesEveryPositionByHalfTheUnprintableMargin)
{
    // The printable area is 200 by 287 mm on a sheet of 210 by 297, so half the margin is (210 -
    // 200) / 2 = 5 across and (297 - 287) / 2 = 5 down.
    RecordingPageDevice device(QSizeF(200, 287));
    ASSERT_TRUE(device.Begin(210, 297));
    EXPECT_DOUBLE_EQ(device.horizontalOffset(), 5);
    EXPECT_DOUBLE_EQ(device.verticalOffset(), 5);

    device.SetLineWidth(4);
    // A box takes a corner, a width and a height, while a line takes two end points. The box
    // therefore ends at 20 + 175 - 5 = 190 and 15 + 8 - 5 = 18, and the line ends at 195 - 5 =
    // 190.
    device.DrawBox(20, 15, 175, 8);
    device.SetLineWidth(2);
    device.DrawLine(20, 37, 195, 37);
    device.SetX(26);
    device.SetY(16);
    device.PrintText(QStringLiteral("Ship"));
    device.PrintText(12);
    device.EndDoc();

    const std::vector<Op>& ops = device.operations();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Op::Kind::Box);
    EXPECT_EQ(ops[0].from, QPointF(15, 10));
    EXPECT_EQ(ops[0].to, QPointF(190, 18));
    EXPECT_EQ(ops[0].lineWidth, 4);
    EXPECT_TRUE(hasLine(ops, 1, 15, 32, 190, 32, 2));
    EXPECT_EQ(ops[2].from, QPointF(21, 11));
    EXPECT_EQ(ops[3].text, QStringLiteral(" 12 "));
}

TEST(PageDevice, TextLeavesThePositionJustAfterItOnTheSameLine)
{
    RecordingPageDevice device;
    ASSERT_TRUE(device.Begin(210, 297));
    device.SetFontName(QStringLiteral("Times New Roman"));
    device.SetFontSize(12);
    device.SetBold(true);
    // The position is set once. The second text must start where the first one ended, which
    // depends on the font settings made before it.
    device.SetX(26);
    device.SetY(38);
    device.PrintText(QStringLiteral("Equipment No:"));
    device.PrintText(3);

    // The width of the first text on a 1200 dpi surface, in millimetres.
    QImage surface(1, 1, QImage::Format_Mono);
    // Qt wants dots per metre, and an inch is 0.0254 m. The width measured in dots is turned back
    // into millimetres with 25.4 / 1200.
    surface.setDotsPerMeterX(qRound(1200 / 0.0254));
    surface.setDotsPerMeterY(qRound(1200 / 0.0254));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    font.setBold(true);
    const double width = QFontMetricsF(font, &surface).horizontalAdvance(QStringLiteral("Equipment No:")) * 25.4 / 1200;
    // Without a usable width the position check below would pass even if the device did not
    // advance.
    ASSERT_GT(width, 20);  // about 31 mm at 12 pt

    const std::vector<Op>& ops = device.operations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_NEAR(ops[1].from.x(), 26 + width, 1e-9);
    EXPECT_DOUBLE_EQ(ops[1].from.y(), 38);
    EXPECT_EQ(ops[1].fontName, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(ops[1].points, 12);
    EXPECT_TRUE(ops[1].bold);
}

TEST(PageDevice, DrawsNothingOutsideAJob)
{
    // Begin has not been called, so drawing calls are dropped without an operation and NewPage
    // reports false.
    RecordingPageDevice device;
    device.DrawLine(0, 0, 10, 10);
    device.PrintText(QStringLiteral("early"));
    EXPECT_FALSE(device.NewPage());
    EXPECT_TRUE(device.operations().empty());

    // After a refused start the device keeps its error for the caller and ignores further drawing,
    // so a report can run on without checking each call.
    RecordingPageDevice refused;
    refused.failStart();
    EXPECT_FALSE(refused.Begin(210, 297));
    EXPECT_TRUE(refused.failed());
    EXPECT_FALSE(refused.error().text.isEmpty());
    refused.PrintText(QStringLiteral("after a refusal"));
    EXPECT_TRUE(refused.operations().empty());
}

TEST(ReportFonts, WindowsNamesResolveToTheLiberationFonts)
{
    // The substitutes must be in place before the fonts below are matched.
    installReportFontSubstitutes();
    const struct {
        QString asked;
        const char* family;
    } cases[] = {{ReportFonts::Serif, "Liberation Serif"}, {ReportFonts::Sans, "Liberation Sans"}};
    for (const auto& c : cases) {
        for (bool bold : {false, true}) {
            QFont font(c.asked);
            font.setPointSizeF(12);
            font.setBold(bold);
            // QFontInfo tells which font was really matched, whereas QFont would just repeat the
            // name asked for. The Liberation fonts must therefore be available where the test
            // runs.
            const QFontInfo info(font);
            EXPECT_EQ(info.family(), QLatin1String(c.family)) << c.asked.toStdString();
            EXPECT_EQ(info.bold(), bold);
        }
    }
}

}  // namespace
}  // namespace keelwise
