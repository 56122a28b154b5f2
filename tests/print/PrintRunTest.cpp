// The print run: section order, page numbering, progress, cancel and
// printer failures, on the recording device.
#include "ReportRecording.h"

#include "file/ConfigFile.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace keelwise {
namespace {

using namespace keelwise::printtest;
using keelwise::fixtures::newConfiguration;

struct SectionSheets {
    const char* label;
    const char* title;
    int sheets;
};

// The labPage texts a run of these sections must show, numbered on from 1.
QStringList expectedPages(const std::vector<SectionSheets>& sections)
{
    QStringList pages;
    for (const SectionSheets& s : sections) {
        for (int i = 0; i < s.sheets; ++i)
            pages << QStringLiteral("Page %1%2").arg(pages.size() + 1).arg(QLatin1String(s.label));
    }
    return pages;
}

struct FullReportCase {
    int slotCount;
    int extensionSheets;
    int tieSheets;
};

void PrintTo(const FullReportCase& c, std::ostream* os) { *os << c.slotCount << " slot(s)"; }

class FullReport : public ::testing::TestWithParam<FullReportCase> {};

TEST_P(FullReport, SheetsComeInSectionOrderNumberedWithoutGaps)
{
    const FullReportCase c = GetParam();
    Configuration config = newConfiguration(c.slotCount);
    config.System.ShipName.setText(QStringLiteral("MV Keel"));
    const std::vector<SectionSheets> sections = {
        {" (System)", "System Summary", 1}, {" (Extensions)", "Extensions", c.extensionSheets},
        {" (Tie Lines)", "Tie Lines", c.tieSheets}, {" (PAs)", "Public Address", 1}, {" (Pins)", "PIN Access", 6},
    };
    const QStringList expected = expectedPages(sections);

    const RecordedReport report = recordReport(config);
    EXPECT_EQ(report.pages, expected);
    EXPECT_EQ(report.result.status, PrintResult::Status::Completed);
    EXPECT_EQ(report.result.pages, expected.size());
    EXPECT_EQ(report.sheets, expected.size());
    EXPECT_TRUE(report.finished);

    // The job's first sheet carries the summary: no new page before it.
    ASSERT_FALSE(report.ops.empty());
    EXPECT_EQ(report.ops.front().kind, Op::Kind::Box);
    EXPECT_EQ(report.ops.front().from, QPointF(20, 15));

    int sheet = 1;
    for (const SectionSheets& s : sections) {
        for (int i = 0; i < s.sheets; ++i, ++sheet) {
            EXPECT_EQ(textAt(report.ops, sheet, 150, 16), QLatin1String(s.title)) << sheet;
            EXPECT_EQ(textAt(report.ops, sheet, 26, 271), QStringLiteral("Page %1").arg(sheet));
            const Op* ship = findText(report.ops, sheet, 26, 16);
            ASSERT_NE(ship, nullptr);
            EXPECT_EQ(ship->text.trimmed(), QStringLiteral("MV Keel"));
            EXPECT_EQ(ship->text.size(), 64);  // the name is printed in its stored width
            EXPECT_EQ(ship->fontName, QStringLiteral("Arial"));
            EXPECT_DOUBLE_EQ(ship->points, 14);
            EXPECT_TRUE(ship->bold);
            const Op* footer = findText(report.ops, sheet, 26, 271);
            ASSERT_NE(footer, nullptr);
            EXPECT_DOUBLE_EQ(footer->points, 12);
            EXPECT_FALSE(footer->bold);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndFourSlots, FullReport,
                         ::testing::Values(FullReportCase{1, 2, 1}, FullReportCase{4, 7, 2}));

TEST(PrintRun, OnlyTheChosenSectionsAndTheFirstOfThemOnSheetOne)
{
    const Configuration config = newConfiguration(4);
    const struct {
        const char* name;
        PrintSections sections;
        std::vector<SectionSheets> expected;
    } cases[] = {
        {"tie lines only", {false, false, true, false, false}, {{" (Tie Lines)", "Tie Lines", 2}}},
        {"summary, ties, pins",
         {true, false, true, false, true},
         {{" (System)", "System Summary", 1}, {" (Tie Lines)", "Tie Lines", 2}, {" (Pins)", "PIN Access", 6}}},
        {"extensions and PA", {false, true, false, true, false},
         {{" (Extensions)", "Extensions", 7}, {" (PAs)", "Public Address", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedReport report = recordReport(config, c.sections);
        EXPECT_EQ(report.pages, expectedPages(c.expected));
        EXPECT_EQ(report.sheets, report.pages.size());
        EXPECT_EQ(textAt(report.ops, 1, 150, 16), QLatin1String(c.expected.front().title));
        EXPECT_EQ(textAt(report.ops, 1, 26, 271), QStringLiteral("Page 1"));
        EXPECT_NE(report.ops.front().kind, Op::Kind::NewPage);
    }
}

TEST(PrintRun, NoSectionChosenStillStartsAndEndsTheJob)
{
    const RecordedReport report = recordReport(newConfiguration(2), PrintSections{false, false, false, false, false});
    EXPECT_TRUE(report.ops.empty());
    EXPECT_TRUE(report.pages.isEmpty());
    EXPECT_TRUE(report.finished);
    EXPECT_EQ(report.result.pages, 0);
    EXPECT_EQ(report.result.status, PrintResult::Status::Completed);
}

int countAllTexts(const std::vector<Op>& ops, const QString& text)
{
    int count = 0;
    for (const Op& op : ops)
        count += op.kind == Op::Kind::Text && op.text == text;
    return count;
}

// PIN rows drawn: their ID texts in the first column.
int countPinRows(const std::vector<Op>& ops)
{
    int count = 0;
    for (const Op& op : ops)
        count += op.kind == Op::Kind::Text && near(op.from.x(), 24) && op.text != QLatin1String("ID");
    return count;
}

TEST(PrintRun, CancelStopsAfterTheCurrentItemAndSkipsTheRemainingSections)
{
    // With four slotCount the run yields once for the summary (input 1), before
    // each extension (2..33), each tie line (34..41), once for PA (42) and
    // before each PIN row (43..297).
    const Configuration config = newConfiguration(4);
    const struct {
        int cancelAt;
        int sheets;
        const char* lastPage;
        int blocks;   // extension, tie and PA blocks drawn
        int pinRows;
    } cases[] = {
        {1, 1, "Page 1 (System)", 0, 0},
        {4, 2, "Page 2 (Extensions)", 3, 0},       // during extension 3
        {7, 3, "Page 3 (Extensions)", 6, 0},       // extension 6 opens a sheet and is printed
        {35, 9, "Page 9 (Tie Lines)", 34, 0},      // during tie line 2
        {42, 11, "Page 11 (PAs)", 44, 0},          // PA has no cancel point of its own
        {92, 13, "Page 13 (Pins)", 44, 50},        // during PIN row 50
        {0, 17, "Page 17 (Pins)", 44, 255},        // no cancel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        const RecordedReport report = recordReport(config, PrintSections{}, c.cancelAt);
        EXPECT_EQ(report.sheets, c.sheets);
        EXPECT_EQ(report.result.pages, c.sheets);
        ASSERT_FALSE(report.pages.isEmpty());
        EXPECT_EQ(report.pages.constLast(), QLatin1String(c.lastPage));
        EXPECT_EQ(countAllTexts(report.ops, QStringLiteral("Equipment No:")), c.blocks);
        EXPECT_EQ(countPinRows(report.ops), c.pinRows);
        EXPECT_TRUE(report.finished);  // the sheets made so far still go out
        EXPECT_EQ(report.result.status,
                  c.cancelAt ? PrintResult::Status::Cancelled : PrintResult::Status::Completed);
    }
}

// A run reads the configuration only: it takes and hands out a const one,
// so no failure can leave it changed.
static_assert(std::is_constructible_v<PrintRun, const Configuration&, RecordingPageDevice&, PrintProgress*>);
static_assert(std::is_same_v<decltype(std::declval<const PrintRun&>().config()), const Configuration&>);

TEST(PrintRun, APrinterFailureEndsTheRunWithAMessage)
{
    const Configuration config = newConfiguration(4);
    const struct {
        const char* name;
        std::function<void(RecordingPageDevice&)> arrange;
        int sheetsDrawn;
        int pagesReported;
        int labelsShown;  // the refused sheet's label was already shown
    } cases[] = {
        {"refuses the job", [](RecordingPageDevice& d) { d.failStart(); }, 0, 0, 0},
        {"refuses sheet 3", [](RecordingPageDevice& d) { d.failOnSheet(3); }, 2, 2, 3},
        {"fails at the end", [](RecordingPageDevice& d) { d.failFinish(); }, 17, 17, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPageDevice device;
        c.arrange(device);
        ScriptedProgress progress;
        PrintRun run(config, device, &progress);
        const PrintResult result = run.PrintConfiguration(PrintSections{});
        EXPECT_EQ(result.status, PrintResult::Status::Failed);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.message.text.isEmpty());
        EXPECT_EQ(result.pages, c.pagesReported);
        int lastSheet = 0;
        for (const Op& op : device.operations())
            lastSheet = std::max(lastSheet, op.sheet);
        EXPECT_EQ(lastSheet, c.sheetsDrawn);
        // Nothing is started after the failure.
        EXPECT_EQ(progress.pages.size(), c.labelsShown);
    }
}

}  // namespace
}  // namespace keelwise
