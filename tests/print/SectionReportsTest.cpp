// The detail pages: extension, tie-line and PA blocks, PIN rows, and where
// the sections break their sheets.
#include "ReportRecording.h"

#include "print/SectionReports.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using namespace keelwise::printtest;
using keelwise::fixtures::newConfiguration;

// Checks the detail sections on two levels. BlockTest calls the block and row printers directly at
// a chosen top, on a recording device whose job has begun, and looks the texts up at their
// millimetre positions. The section tests go through recordReport(), so the run's own sheet breaks
// and numbering decide where things land. textAt() gives nothing when several texts share a point,
// so a field drawn twice fails just like a missing one. Drawings pile up on sheet 1 during a
// BlockTest, which is why blocks printed in one test need different tops.
struct Expected {
    double x;
    double y;
    QString text;
};

// Names are printed in their stored width, 16 characters for lines, extensions and classes and 32
// for PIN holders, so the expected text needs the trailing spaces. A longer text would come back
// uncut.
QString padded(const char* text, int width)
{
    return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '));
}

// A block printed on its own on a started job.
class BlockTest : public ::testing::Test {
protected:
    // The blocks are printed without PrintConfiguration(), so the job has to be started here. When
    // the assertion fails, gtest skips the test body.
    void SetUp() override { ASSERT_TRUE(device.Begin(210, 297)); }

    const std::vector<Op>& ops() const { return device.operations(); }
    int textCount() const
    {
        return int(std::count_if(ops().begin(), ops().end(), [](const Op& op) { return op.kind == Op::Kind::Text; }));
    }
    // Demands exactly this set of texts: each one alone at its point, and no others anywhere. It
    // therefore suits only a test that has printed a single block, as the count covers everything
    // drawn so far.
    void expectTexts(const std::vector<Expected>& expected) const
    {
        for (const Expected& e : expected)
            EXPECT_EQ(textAt(ops(), 1, e.x, e.y), e.text) << "at (" << e.x << ", " << e.y << ")";
        EXPECT_EQ(textCount(), int(expected.size()));
    }

    // The order of these three members matters: run is built from config and device, and members
    // are initialised in order of declaration. Tests change config afterwards and rely on the run
    // seeing the changes.
    Configuration config = newConfiguration(4);
    RecordingPageDevice device;
    PrintRun run{config, device};
};

// The block starts at 82, the second place on a sheet (37 + 45). Its lines sit at fixed distances
// from the top: 1 for the heading, 6 for the name, 10 for the PIN, 17 and 22 for the features, 30
// and 35 for the groups.
TEST_F(BlockTest, ExtensionBlockPrintsEveryFieldInItsPlace)
{
    ExtensionRecord& ext = config.Extensions[3];
    ext.Name.setText(QStringLiteral("Bridge"));
    ext.ExtNo = 102;
    ext.ClassOfService = 1;
    ext.PinId = 7;
    config.Pins[7].Name.setText(QStringLiteral("J. Smith"));
    // These eight flags account for the seven feature texts and the word ENABLED.
    for (int f : {0, 1, 2, 3, 4, 5, 6, 10})
        ext.Features[std::size_t(f)] = f == 3 ? 1 : FlagOn;  // a flag of 1 counts as on too
    ext.GroupType = GroupHunt;
    // Member i is printed at x = 75 + 15 * (i - 1), so 110 in slot 1 lands at 75 and 112 in slot 3
    // at 105. A zero leaves its column empty without moving the others up.
    ext.GroupMembers = {0, 110, 0, 112, 0, 0, 0, 0, 0};
    ext.PickUpEnabled = FlagOn;
    ext.PickUpMembers = {0, 120, 0, 0, 0, 0, 0, 130, 0};

    PrintExtensionBlock(run, 3, 82);

    EXPECT_TRUE(hasLine(ops(), 1, 20, 82, 195, 82, 2));
    expectTexts({
        {26, 83, u"Equipment No:"_s}, {60, 83, u" 3 "_s}, {90, 83, u"Extension Number:"_s}, {135, 83, u" 102 "_s},
        {170, 83, u"ENABLED"_s}, {26, 88, u"Name:"_s}, {60, 88, padded("Bridge", 16)},
        {135, 88, u"Class of Service:"_s}, {160, 88, padded("Officer Class", 16)}, {26, 92, u"Equivalent pin ID:"_s},
        {60, 92, u" 7 "_s}, {75, 92, padded("J. Smith", 32)}, {35, 99, u"PA Access"_s}, {35, 104, u"Tie Line Access"_s},
        {75, 99, u"Intrusion Allowed"_s}, {75, 104, u"Rapid Ring"_s}, {115, 99, u"Recall Allowed"_s},
        {115, 104, u"Night Bell Access"_s}, {155, 99, u"Recieve Only"_s}, {26, 112, u"Grouping:"_s},
        {50, 112, u"Hunt"_s}, {50, 117, u"PickUp"_s}, {75, 112, u" 110 "_s}, {105, 112, u" 112 "_s},
        {75, 117, u" 120 "_s}, {165, 117, u" 130 "_s},
    });
    // The heading line is 12 pt bold and the lines below it 10 pt regular; positions alone would
    // not show a font left over from the previous text.
    const Op* heading = findText(ops(), 1, 26, 83);
    const Op* name = findText(ops(), 1, 26, 88);
    ASSERT_TRUE(heading && name);
    EXPECT_EQ(heading->fontName, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(heading->points, 12);
    EXPECT_TRUE(heading->bold);
    EXPECT_DOUBLE_EQ(name->points, 10);
    EXPECT_FALSE(name->bold);
}

TEST_F(BlockTest, ExtensionWithoutGroupOrFeaturesPrintsPlaceholdersAndNoMembers)
{
    ExtensionRecord& ext = config.Extensions[1];
    ext.Features.fill(0);
    // Set on purpose, so that the seven dots and the exact text count below prove these flags have
    // no effect.
    ext.Features[7] = ext.Features[8] = ext.Features[9] = FlagOn;  // never on the report
    ext.GroupType = GroupNone;
    ext.GroupMembers = {0, 110, 111, 0, 0, 0, 0, 0, 0};  // ignored without a group
    ext.PickUpEnabled = FlagOff;
    ext.PickUpMembers = {0, 120, 0, 0, 0, 0, 0, 0, 0};

    PrintExtensionBlock(run, 1, 37);

    EXPECT_EQ(textAt(ops(), 1, 170, 38), QStringLiteral("DISABLED"));
    EXPECT_EQ(textAt(ops(), 1, 50, 67), QStringLiteral("None"));
    const double cells[][2] = {{35, 54}, {35, 59}, {75, 54}, {75, 59}, {115, 54}, {115, 59}, {155, 54}};
    for (const auto& cell : cells)
        EXPECT_EQ(textAt(ops(), 1, cell[0], cell[1]), QStringLiteral(".")) << cell[0] << "," << cell[1];
    // The grid has eight places but only seven features; the last place gets no placeholder
    // either.
    EXPECT_TRUE(textsAt(ops(), 1, 155, 59).isEmpty());
    EXPECT_TRUE(textsAt(ops(), 1, 50, 72).isEmpty());  // no "PickUp"
    // Walks the seven member columns, 75 to 165, in both the group row and the pick-up row.
    for (double x = 75; x <= 165; x += 15) {
        EXPECT_TRUE(textsAt(ops(), 1, x, 67).isEmpty());
        EXPECT_TRUE(textsAt(ops(), 1, x, 72).isEmpty());
    }
    // The twelve are six labels or status words and six values. They include the class and PIN
    // names, so the fixture's extension 1 must refer to a valid class and PIN.
    EXPECT_EQ(textCount(), 12 + 7 + 2);  // fixed lines, feature grid, grouping
}

TEST_F(BlockTest, PickUpMembersPrintWithoutAGroupAndOtherGroupKindsPrintNoName)
{
    ExtensionRecord& ext = config.Extensions[2];
    // A kind without a name suppresses its members as well, even though member 110 is set. The
    // pick-up row depends on its own flag only.
    ext.GroupType = 3;
    ext.GroupMembers = {0, 110, 0, 0, 0, 0, 0, 0, 0};
    ext.PickUpEnabled = 1;
    ext.PickUpMembers = {0, 0, 121, 0, 0, 0, 0, 0, 0};
    PrintExtensionBlock(run, 2, 37);
    EXPECT_TRUE(textsAt(ops(), 1, 50, 67).isEmpty());
    EXPECT_TRUE(textsAt(ops(), 1, 75, 67).isEmpty());
    EXPECT_EQ(textAt(ops(), 1, 50, 72), QStringLiteral("PickUp"));
    EXPECT_EQ(textAt(ops(), 1, 90, 72), QStringLiteral(" 121 "));

    ext.GroupType = GroupMultipleCallForward;
    // The first block is still on the recording, so this one goes 45 mm lower and its group row is
    // found at 82 + 30 = 112.
    PrintExtensionBlock(run, 2, 82);
    EXPECT_EQ(textAt(ops(), 1, 50, 112), QStringLiteral("MCF"));
    EXPECT_EQ(textAt(ops(), 1, 75, 112), QStringLiteral(" 110 "));
}

TEST_F(BlockTest, ClassAndPinOutsideTheirTablesPrintNoName)
{
    config.Pins[255].Name.setText(QStringLiteral("Last holder"));
    const struct {
        int classIndex;
        int pinId;
        // An empty optional means that nothing was drawn at that point. This differs from a blank
        // name, which is drawn as a run of spaces, as for PIN 1 below.
        std::optional<QString> className;
        std::optional<QString> pinName;
    } cases[] = {
        {0, 255, padded("custom", 16), padded("Last holder", 32)},
        {6, 1, padded("Captain Class", 16), QString(32, QLatin1Char(' '))},
        {7, 0, std::nullopt, std::nullopt},  // above LastClass; PIN 0 is no PIN
        {-1, 256, std::nullopt, std::nullopt},
        {27, -5, std::nullopt, std::nullopt},
    };
    // Tries both edges of each table: classes 0 to 6 and PIN IDs 1 to 255 have a name, the values
    // just outside do not. The PIN number itself is printed in every case, even 0 or -5.
    double top = 37;
    for (const auto& c : cases) {
        ExtensionRecord& ext = config.Extensions[1];
        ext.ClassOfService = std::int16_t(c.classIndex);
        ext.PinId = std::int16_t(c.pinId);
        PrintExtensionBlock(run, 1, top);
        EXPECT_EQ(textAt(ops(), 1, 160, top + 6), c.className) << c.classIndex;
        EXPECT_EQ(textAt(ops(), 1, 75, top + 10), c.pinName) << c.pinId;
        EXPECT_EQ(textAt(ops(), 1, 60, top + 10), printNumberText(c.pinId));
        // One block pitch further down, so that no case finds the texts of an earlier one.
        top += 45;
    }
}

// Distances from the top are 1 for the heading, 9 for the access digits, 13 for the dialing type,
// 17 for the features, 24, 29 and 34 for the three incoming rows and 41 for the group.
TEST_F(BlockTest, TieBlockPrintsEveryFieldInItsPlace)
{
    TieLineRecord& tie = config.TieLines[2];
    tie.Name.setText(QStringLiteral("Shore"));
    tie.Features.fill(0);
    // Each flag has a visible result: ENABLED in the heading, the DISA text, "Night Bell" beside
    // the first extension and ENABLED beside the fax. The second extension gets no bell text,
    // which the exact count confirms.
    for (int f : {TieEnabled, TieDirectDialIn, TieNightBellForExt1, TieFaxActive})
        tie.Features[std::size_t(f)] = FlagOn;
    tie.AccessDigits.fill(0);
    // Index i stands for access digit i + 2, so 0, 1 and 7 print as "2,3,9".
    tie.AccessDigits[0] = tie.AccessDigits[1] = tie.AccessDigits[7] = FlagOn;
    tie.DialType = DialLoopDisconnect;
    tie.IncomingExt1 = 110;
    // An incoming extension of zero is printed as " 0 ", unlike a zero group member, which is left
    // out.
    tie.IncomingExt2 = 0;
    tie.FaxExt = 115;
    tie.GroupType = GroupMultipleCallForward;
    tie.GroupMembers = {0, 120, 0, 0, 125, 0, 0, 0, 0};

    PrintTieBlock(run, 2, 87);

    EXPECT_TRUE(hasLine(ops(), 1, 20, 87, 195, 87, 2));
    expectTexts({
        {26, 88, u"Equipment No:"_s}, {60, 88, u" 2 "_s}, {75, 88, u"Name:"_s}, {95, 88, padded("Shore", 16)},
        {170, 88, u"ENABLED"_s}, {26, 96, u"Access Digits:"_s}, {50, 96, u"2,3,9"_s}, {26, 100, u"Dialing Type:"_s},
        {50, 100, u"Loop Disconnect (LD)"_s}, {26, 104, u"Features:"_s}, {50, 104, u"Direct Dial In (DISA)"_s},
        {26, 111, u"Incoming:"_s}, {50, 111, u"1st Extension"_s}, {50, 116, u"2nd Extension"_s}, {50, 121, u"Fax"_s},
        {75, 111, u" 110 "_s}, {75, 116, u" 0 "_s}, {75, 121, u" 115 "_s}, {90, 111, u"Night Bell"_s},
        {90, 121, u"ENABLED"_s}, {26, 128, u"Grouping:"_s}, {50, 128, u"MCF"_s}, {75, 128, u" 120 "_s},
        {120, 128, u" 125 "_s},
    });
}

// Dial types outside the three known ones, above or below, print "UnKnown". Index 8 gives a
// two-character entry, "10", and with no digit set the list is not drawn at all, not even as an
// empty text.
TEST_F(BlockTest, TieDialTypesAccessDigitsAndSwitchedOffFeatures)
{
    const struct {
        std::int16_t dialType;
        const char* dialText;
        std::vector<int> digits;
        std::optional<QString> digitList;
    } cases[] = {
        {DialDtmf, "DTMF", {}, std::nullopt},
        {DialLoopDisconnect, "Loop Disconnect (LD)", {8}, QStringLiteral("10")},
        {DialAutoDetect, "Auto Detect", {0, 8}, QStringLiteral("2,10")},
        {3, "UnKnown", {2, 3, 4, 5, 6}, QStringLiteral("4,5,6,7,8")},
        {-1, "UnKnown", {7}, QStringLiteral("9")},
    };
    double top = 37;
    for (const auto& c : cases) {
        TieLineRecord& tie = config.TieLines[1];
        tie.DialType = c.dialType;
        tie.AccessDigits.fill(0);
        for (int d : c.digits)
            tie.AccessDigits[std::size_t(d)] = FlagOn;
        tie.Features.fill(0);
        tie.GroupType = GroupNone;
        // With GroupNone this member must stay off the report, so the check at top + 41 shows that
        // the group type decides and not the stored number.
        tie.GroupMembers[1] = 111;
        PrintTieBlock(run, 1, top);
        EXPECT_EQ(textAt(ops(), 1, 50, top + 13), QLatin1String(c.dialText));
        EXPECT_EQ(textAt(ops(), 1, 50, top + 9), c.digitList);
        EXPECT_EQ(textAt(ops(), 1, 170, top + 1), QStringLiteral("DISABLED"));
        EXPECT_EQ(textAt(ops(), 1, 90, top + 34), QStringLiteral("DISABLED"));
        EXPECT_TRUE(textsAt(ops(), 1, 50, top + 17).isEmpty());
        EXPECT_TRUE(textsAt(ops(), 1, 90, top + 24).isEmpty());
        EXPECT_TRUE(textsAt(ops(), 1, 75, top + 41).isEmpty());
        top += 50;
    }
}

TEST(PaSection, OneSheetWithABlockPerLine)
{
    Configuration config = newConfiguration(4);
    config.PaLines[1].AccessDigits.fill(0);
    // For PA lines index i stands for access digit i + 1, so 0 and 4 print as "1,5"; tie lines add
    // 2 instead.
    config.PaLines[1].AccessDigits[0] = config.PaLines[1].AccessDigits[4] = FlagOn;
    config.PaLines[3].Enabled = FlagOff;
    config.PaLines[2].Name.setText(QStringLiteral("Deck"));

    const RecordedReport report = recordReport(config, PrintSections{false, false, false, true, false});
    EXPECT_EQ(report.pages, QStringList{QStringLiteral("Page 1 (PAs)")});
    EXPECT_EQ(topsOf(report.ops, 1, QStringLiteral("Equipment No:")), (std::vector<double>{38, 63, 88, 113}));
    for (int i = 1; i <= 4; ++i) {
        const double y = 37 + 25 * (i - 1);
        EXPECT_TRUE(hasLine(report.ops, 1, 20, y, 195, y, 2));
        EXPECT_EQ(textAt(report.ops, 1, 60, y + 1), printNumberText(i));
        EXPECT_EQ(textAt(report.ops, 1, 26, y + 12), QStringLiteral("Access Digits:"));
    }
    EXPECT_EQ(textAt(report.ops, 1, 50, 49), QStringLiteral("1,5"));
    EXPECT_EQ(textAt(report.ops, 1, 95, 63), padded("Deck", 16));
    EXPECT_EQ(textAt(report.ops, 1, 170, 88), QStringLiteral("DISABLED"));
    EXPECT_EQ(textAt(report.ops, 1, 170, 113), QStringLiteral("ENABLED"));
}

// Describes how one section should fill its sheets. perSheet holds the number of blocks or rows on
// each sheet, and its length is the expected number of sheets. firstTop applies to every sheet,
// with each further item pitch millimetres lower. An itemX of 24 marks the PIN table, where the
// number itself opens the row.
struct BreakCase {
    const char* name;
    int slotCount;
    PrintSections sections;
    const char* item;  // the text that opens each block or row
    double itemX;
    std::vector<int> perSheet;
    double firstTop;
    double pitch;
};

// gtest finds this overload by argument type and shows the case name in failure messages instead
// of the raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class SheetBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SheetBreaks, BlocksAndRowsFillEachSheetFromTheSameTop)
{
    const BreakCase& c = GetParam();
    const RecordedReport report = recordReport(newConfiguration(c.slotCount), c.sections);
    ASSERT_EQ(report.sheets, int(c.perSheet.size()));
    // Deliberately not reset for a new sheet, so an item skipped or repeated at a break shifts the
    // numbers that follow.
    int number = 0;
    for (int sheet = 1; sheet <= report.sheets; ++sheet) {
        std::vector<double> expectedTops;
        for (int k = 0; k < c.perSheet[std::size_t(sheet - 1)]; ++k) {
            ++number;
            // The text starts 1 mm below the top of its item: the third extension block is
            // expected at 37 + 2 * 45 + 1 = 128.
            const double top = c.firstTop + c.pitch * k + 1;
            expectedTops.push_back(top);
            // Equipment numbers and PIN IDs run on across the sheets.
            const double numberX = c.itemX == 24 ? 24 : 60;
            EXPECT_EQ(textAt(report.ops, sheet, numberX, top), printNumberText(number)) << sheet << "/" << k;
        }
        // PIN rows have no fixed label to search for, so the number lookup above is their check.
        // For blocks, comparing the whole list also catches one too many.
        if (c.itemX != 24) {
            EXPECT_EQ(topsOf(report.ops, sheet, QLatin1String(c.item)), expectedTops) << "sheet " << sheet;
        }
    }
}

// The counts add up to the whole table: 8 extensions and 2 tie lines per slot, so 32 and 8 with
// four slots, and 5 * 47 + 20 = 255 PIN IDs. The lambda turns the case name into the test name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sections, SheetBreaks,
    ::testing::Values(
        BreakCase{"ExtensionsOneSlot", 1, {false, true, false, false, false}, "Equipment No:", 26, {5, 3}, 37, 45},
        BreakCase{"ExtensionsFourSlots", 4, {false, true, false, false, false}, "Equipment No:", 26,
                  {5, 5, 5, 5, 5, 5, 2}, 37, 45},
        BreakCase{"TieLinesOneSlot", 1, {false, false, true, false, false}, "Equipment No:", 26, {2}, 37, 50},
        BreakCase{"TieLinesFourSlots", 4, {false, false, true, false, false}, "Equipment No:", 26, {4, 4}, 37, 50},
        BreakCase{"AllPinIds", 1, {false, false, false, false, true}, "", 24, {47, 47, 47, 47, 47, 20}, 30, 5}),
    [](const ::testing::TestParamInfo<BreakCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(PinSection, EveryIdUpTo255WithHeadingsAndRules)
{
    const RecordedReport report = recordReport(newConfiguration(1), PrintSections{false, false, false, false, true});
    ASSERT_EQ(report.sheets, 6);
    // Headings and the two rules around them are repeated on each sheet, not only on the first.
    for (int sheet = 1; sheet <= 6; ++sheet) {
        EXPECT_EQ(textAt(report.ops, sheet, 24, 26), QStringLiteral("ID"));
        EXPECT_EQ(textAt(report.ops, sheet, 36, 26), QStringLiteral("Name"));
        EXPECT_EQ(textAt(report.ops, sheet, 147, 26), QStringLiteral("Pin"));
        EXPECT_EQ(textAt(report.ops, sheet, 163, 26), QStringLiteral("Access"));
        EXPECT_TRUE(hasLine(report.ops, sheet, 20, 25, 195, 25, 2));
        EXPECT_TRUE(hasLine(report.ops, sheet, 20, 30, 195, 30, 2));
    }
    // The last sheet ends with PIN ID 255 in its twentieth row, at 125 mm.
    EXPECT_EQ(textAt(report.ops, 6, 24, 126), QStringLiteral(" 255 "));
    // The twentieth row starts at 30 + 19 * 5 = 125, so its closing rule is at 130 and no text may
    // follow at 131.
    EXPECT_TRUE(hasLine(report.ops, 6, 20, 130, 195, 130, 2));
    EXPECT_TRUE(textsAt(report.ops, 6, 24, 131).isEmpty());
    // Row 47 starts at 30 + 46 * 5 = 260, and the fifth full sheet ends with ID 5 * 47 = 235.
    EXPECT_EQ(textAt(report.ops, 5, 24, 261), QStringLiteral(" 235 "));  // full sheets end at 260 mm
    // The column lines are drawn row by row, each 5 mm long; five of them enclose the four
    // columns.
    for (double x : {20.0, 32.0, 145.0, 158.0, 195.0})
        EXPECT_TRUE(hasLine(report.ops, 6, x, 125, x, 130, 2)) << x;
}

// Any non-zero enabled value shows the code, and otherwise four dashes hide it, even when one is
// stored, as for ID 6. Access names follow a fixed order, and features 7 sets all three. Without
// access nothing is drawn, whereas an empty name still appears as 32 spaces.
TEST_F(BlockTest, PinRowShowsCodeOnlyWhenEnabledAndListsTheAccess)
{
    const struct {
        int id;
        const char* name;
        std::int16_t code;
        std::int16_t enabled;
        std::int16_t features;
        const char* codeText;
        std::optional<QString> access;
    } cases[] = {
        {5, "Chief Engineer", 4321, FlagOn, PinAccessTie | PinAccessEngineer, " 4321 ", QStringLiteral("Tie, Engineer")},
        {6, "Cook", 1234, FlagOff, PinAccessPa, "----", QStringLiteral("PA")},
        {7, "Master", 1000, 1, 7, " 1000 ", QStringLiteral("Tie, PA, Engineer")},
        {8, "", 0, FlagOff, 0, "----", std::nullopt},
    };
    double top = 30;
    for (const auto& c : cases) {
        PinRecord& pin = config.Pins[std::size_t(c.id)];
        pin.Name.setText(QLatin1String(c.name));
        pin.PinCode = c.code;
        pin.Enabled = c.enabled;
        pin.Features = c.features;
        PrintPinRow(run, c.id, top);
        EXPECT_EQ(textAt(ops(), 1, 24, top + 1), printNumberText(c.id));
        EXPECT_EQ(textAt(ops(), 1, 36, top + 1), padded(c.name, 32));
        EXPECT_EQ(textAt(ops(), 1, 147, top + 1), QLatin1String(c.codeText));
        EXPECT_EQ(textAt(ops(), 1, 163, top + 1), c.access);
        // Each row draws its own lower rule, which is also the top edge of the next row.
        EXPECT_TRUE(hasLine(ops(), 1, 20, top + 5, 195, top + 5, 2));
        top += 5;
    }
}

}  // namespace
}  // namespace keelwise
