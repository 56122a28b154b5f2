// The system summary sheet.
#include "ReportRecording.h"

#include "print/SummarySheet.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace keelwise::printtest;
using keelwise::fixtures::newConfiguration;

// The flags are positional, so only the first of the five sections is selected. Reordering the
// members of PrintSections would silently select another one. The tests rely on this choice giving
// a single sheet, which is why they look for everything on sheet 1.
const PrintSections SummaryOnly{true, false, false, false, false};

// Fills the text with spaces on the right, as the sheet does with names: "Mess" at width 16
// becomes 4 letters and 12 spaces. Text longer than the width is not cut.
QString padded(const char* text, int width)
{
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

TEST(SummarySheet, SystemBlockCountsAndDigits)
{
    // Eight extensions are expected per slot, so 3 slots print 24. The digits value is a code and
    // not the count itself: 0 prints as 2 and 1 as 3. Both numbers are printed with a space on
    // each side.
    const struct {
        int slotCount;
        int digits;
        const char* extensions;
        const char* digitText;
    } cases[] = {{1, 0, " 8 ", " 2 "}, {3, 1, " 24 ", " 3 "}, {4, 1, " 32 ", " 3 "}};
    for (const auto& c : cases) {
        const RecordedReport report = recordReport(newConfiguration(c.slotCount, c.digits), SummaryOnly);
        ASSERT_EQ(report.sheets, 1);
        EXPECT_EQ(report.pages, QStringList{QStringLiteral("Page 1 (System)")});
        EXPECT_EQ(textAt(report.ops, 1, 26, 26), QStringLiteral("Number of Extensions:"));
        EXPECT_EQ(textAt(report.ops, 1, 70, 26), QLatin1String(c.extensions));
        EXPECT_EQ(textAt(report.ops, 1, 26, 31), QStringLiteral("Number of Digits:"));
        EXPECT_EQ(textAt(report.ops, 1, 70, 31), QLatin1String(c.digitText));
        // The operation itself is fetched here because the font is checked as well as the text.
        // The assertion ends the test before a null pointer could be dereferenced.
        const Op* notes = findText(report.ops, 1, 26, 37);
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->text, QStringLiteral("Notes:"));
        EXPECT_TRUE(notes->bold);
        EXPECT_DOUBLE_EQ(notes->points, 10);
        // Nothing between "Notes:" and the Extensions heading.
        for (const Op& op : report.ops)
            EXPECT_FALSE(op.kind == Op::Kind::Text && op.from.y() > 37 && op.from.y() < 75) << op.text.toStdString();
    }
}

TEST(SummarySheet, LoggingAndPinIdTexts)
{
    // Bit 1 alone adds the AND suffix, with its leading space even when no kind of call is named.
    // Value 0 expects no text operation at all, which is different from an empty string. The names
    // come in a fixed order, however the flags are combined.
    const struct {
        std::int16_t logging;
        std::optional<QString> loggingText;
    } logging[] = {
        {15, QStringLiteral("Internal, Incoming, Outgoing (AND format)")},
        {1, QStringLiteral(" (AND format)")},
        {0, std::nullopt},
        {LoggingOutgoing | LoggingIncoming, QStringLiteral("Incoming, Outgoing")},
        {LoggingInternal | LoggingOutgoing, QStringLiteral("Internal, Outgoing")},
    };
    // Indexed by PinIdFlags, so the order matters: 1 is PA, 2 is Tie Line and 3 is both. The loop
    // below stops at 3 to stay inside the array.
    const char* pinTexts[] = {"Not always required", "Required for ALL PA accesses",
                              "Required for ALL Tie Line accesses", "Required for ALL Tie Line and PA access"};
    Configuration config = newConfiguration(2);
    for (const auto& c : logging) {
        config.System.LoggingFlags = c.logging;
        const RecordedReport report = recordReport(config, SummaryOnly);
        EXPECT_EQ(textAt(report.ops, 1, 85, 26), QStringLiteral("Logging:"));
        EXPECT_EQ(textAt(report.ops, 1, 105, 26), c.loggingText) << c.logging;
    }
    for (std::int16_t flags = 0; flags < 4; ++flags) {
        config.System.PinIdFlags = flags;
        const RecordedReport report = recordReport(config, SummaryOnly);
        EXPECT_EQ(textAt(report.ops, 1, 85, 31), QStringLiteral("PIN ID:"));
        EXPECT_EQ(textAt(report.ops, 1, 105, 31), QLatin1String(pinTexts[flags])) << flags;
    }
}

TEST(SummarySheet, TablesForOneSlot)
{
    // One slot gives 8 extensions in four rows of two, 2 tie lines in one row and 1 public address
    // line, which leaves half a row unused.
    const RecordedReport report = recordReport(newConfiguration(1), SummaryOnly);
    const std::vector<Op>& ops = report.ops;
    EXPECT_EQ(textAt(ops, 1, 26, 76), QStringLiteral("Extensions"));
    EXPECT_EQ(textAt(ops, 1, 26, 181), QStringLiteral("Tie Lines"));
    EXPECT_EQ(textAt(ops, 1, 26, 226), QStringLiteral("Public Address"));
    const Op* band = findText(ops, 1, 26, 76);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(band->bold);

    // Four extension rows, odd equipment numbers on the left.
    for (int k = 1; k <= 4; ++k) {
        // Rows are 5 mm high from y = 90, with text 1 mm below the row's top and a rule along its
        // bottom. For k = 2 the row starts at 95, numbers 102 and 103 stand at 96, and the rules
        // are at 100.
        const double y = 90 + 5 * (k - 1);
        EXPECT_EQ(textAt(ops, 1, 22, y + 1), printNumberText(100 + 2 * k - 2)) << k;
        EXPECT_EQ(textAt(ops, 1, 112, y + 1), printNumberText(100 + 2 * k - 1)) << k;
        EXPECT_TRUE(hasLine(ops, 1, 20, y + 5, 105, y + 5, 2));
        EXPECT_TRUE(hasLine(ops, 1, 110, y + 5, 195, y + 5, 2));
    }
    // A fifth row would have its text at 90 + 20 + 1 = 111, so nothing there shows that the table
    // stops after four.
    EXPECT_TRUE(textsAt(ops, 1, 22, 111).isEmpty());
    EXPECT_EQ(textAt(ops, 1, 22, 86), QStringLiteral("Ext"));
    EXPECT_EQ(textAt(ops, 1, 126, 86), QStringLiteral("Name"));

    // One tie-line row.
    EXPECT_EQ(textAt(ops, 1, 22, 196), QStringLiteral(" 1 "));
    EXPECT_EQ(textAt(ops, 1, 112, 196), QStringLiteral(" 2 "));
    EXPECT_TRUE(textsAt(ops, 1, 22, 201).isEmpty());
    EXPECT_EQ(textAt(ops, 1, 179, 191), QStringLiteral("Access"));

    // One PA row with an empty right half: no texts, no rules.
    EXPECT_EQ(textAt(ops, 1, 22, 241), QStringLiteral(" 1 "));
    // These are the three text columns of the right half, each 2 mm inside the vertical rule to
    // its left (110, 122 and 177).
    for (double x : {112.0, 124.0, 179.0})
        EXPECT_TRUE(textsAt(ops, 1, x, 241).isEmpty()) << x;
    EXPECT_TRUE(hasLine(ops, 1, 20, 245, 105, 245, 2));
    EXPECT_FALSE(hasLine(ops, 1, 110, 245, 195, 245, 2));
    // The left half keeps its full frame: outer edges at 20 and 105, column rules at 32 and 87.
    // The same four positions shifted by 90 mm must stay undrawn on the right.
    for (double x : {20.0, 32.0, 87.0, 105.0})
        EXPECT_TRUE(hasLine(ops, 1, x, 240, x, 245, 2)) << x;
    for (double x : {110.0, 122.0, 177.0, 195.0})
        EXPECT_FALSE(hasLine(ops, 1, x, 240, x, 245, 2)) << x;
}

TEST(SummarySheet, PublicAddressRowsForEachSize)
{
    // Lines fill the table from left to right, then down: 1 and 2 at y = 241, 3 and 4 at y = 246.
    // Two slots therefore need no second row, three fill only its left half, and four fill both
    // halves.
    const struct {
        int slotCount;
        QStringList left245;  // texts at (22, 246)
        bool rightHalfAt240;
        bool rightHalfAt245;
    } cases[] = {
        {2, {}, true, false},
        {3, {QStringLiteral(" 3 ")}, true, false},
        {4, {QStringLiteral(" 3 ")}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slotCount);
        const RecordedReport report = recordReport(newConfiguration(c.slotCount), SummaryOnly);
        EXPECT_EQ(textAt(report.ops, 1, 112, 241).has_value(), c.rightHalfAt240);
        EXPECT_EQ(textsAt(report.ops, 1, 22, 246), c.left245);
        EXPECT_EQ(textAt(report.ops, 1, 112, 246).has_value(), c.rightHalfAt245);
        EXPECT_EQ(hasLine(report.ops, 1, 110, 250, 195, 250, 2), c.rightHalfAt245);
        // The tie-line table has a row per slot.
        EXPECT_EQ(textAt(report.ops, 1, 22, 196 + 5 * (c.slotCount - 1)), printNumberText(2 * c.slotCount - 1));
        EXPECT_TRUE(textsAt(report.ops, 1, 22, 196 + 5 * c.slotCount).isEmpty());
    }
}

TEST(SummarySheet, DisabledRecordsAreMarkedInTheirOwnCell)
{
    Configuration config = newConfiguration(4);
    // A disabled record is placed on the left (3) and on the right (6), each beside an enabled
    // neighbour, so a mark drawn in the wrong half of a row is noticed.
    config.Extensions[3].Name.setText(QStringLiteral("Galley"));
    config.Extensions[3].Features[FeatureExtensionEnabled] = FlagOff;
    config.Extensions[4].Name.setText(QStringLiteral("Mess"));
    config.Extensions[4].Features[FeatureExtensionEnabled] = 1;
    config.Extensions[6].Features[FeatureExtensionEnabled] = FlagOff;
    config.TieLines[2].Name.setText(QStringLiteral("Shore"));
    config.TieLines[2].Features[TieEnabled] = FlagOff;
    config.TieLines[1].Features[TieEnabled] = FlagOn;
    // Clearing the array first leaves only the chosen elements set, whatever the fixture put
    // there. A tie line prints element index + 2, so elements 0 and 7 give "2,9".
    config.TieLines[1].AccessDigits.fill(0);
    config.TieLines[1].AccessDigits[0] = config.TieLines[1].AccessDigits[7] = config.TieLines[1].AccessDigits[8] =
        FlagOn;
    config.PaLines[4].Enabled = FlagOff;
    // Public address digits are printed as index + 1, unlike those of tie lines: elements 0 and 4
    // give "1,5".
    config.PaLines[3].AccessDigits.fill(0);
    config.PaLines[3].AccessDigits[0] = config.PaLines[3].AccessDigits[4] = FlagOn;

    const RecordedReport report = recordReport(config, SummaryOnly);
    const std::vector<Op>& ops = report.ops;
    // Row 2 holds extensions 3 and 4; row 3 holds 5 and 6.
    EXPECT_EQ(textAt(ops, 1, 36, 96), padded("Galley", 16) + QStringLiteral(" (DIS)"));
    EXPECT_EQ(textAt(ops, 1, 126, 96), padded("Mess", 16));
    // A blank name is still drawn as 16 spaces, which keeps the mark in the same column for short
    // and empty names alike.
    EXPECT_EQ(textAt(ops, 1, 36, 101), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(textAt(ops, 1, 126, 101), QString(16, QLatin1Char(' ')) + QStringLiteral(" (DIS)"));

    EXPECT_EQ(textAt(ops, 1, 34, 196), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(textAt(ops, 1, 89, 196), QStringLiteral("2,9"));  // element 8 stays off the summary
    EXPECT_EQ(textAt(ops, 1, 124, 196), padded("Shore", 16) + QStringLiteral(" (DIS)"));

    EXPECT_EQ(textAt(ops, 1, 89, 246), QStringLiteral("1,5"));
    EXPECT_EQ(textAt(ops, 1, 124, 246).value_or(QString()).endsWith(QLatin1String(" (DIS)")), true);
    EXPECT_FALSE(textAt(ops, 1, 34, 246).value_or(QString()).contains(QLatin1String("(DIS)")));
}

TEST(SummarySheet, FourSlotTablesEndAboveTheFooter)
{
    // Four slots fill 16 extension rows (90 to 170), 4 tie-line rows (195 to 215) and 2 public
    // address rows (240 to 250).
    const RecordedReport report = recordReport(newConfiguration(4), SummaryOnly);
    EXPECT_TRUE(hasLine(report.ops, 1, 20, 170, 105, 170, 2));   // extensions
    EXPECT_TRUE(hasLine(report.ops, 1, 20, 215, 105, 215, 2));   // tie lines
    EXPECT_TRUE(hasLine(report.ops, 1, 110, 250, 195, 250, 2));  // public address
    // y grows down the page, so the largest value over both ends of each line is the lowest rule
    // drawn.
    double lowest = 0;
    for (const Op& op : report.ops) {
        if (op.kind == Op::Kind::Line)
            lowest = std::max({lowest, op.from.y(), op.to.y()});
    }
    EXPECT_DOUBLE_EQ(lowest, 250);
}

}  // namespace
}  // namespace keelwise
