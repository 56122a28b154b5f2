// One real report, written as a PDF and read back with poppler's tools.
#include "print/PdfReport.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

// Prints one four-slot configuration to a PDF, once for the whole PdfReport suite, and has
// pdfinfo, pdffonts and pdftotext read it back, so that page count, sheet size, fonts, text order
// and positions are checked on the finished file. Those tests share the path and the PrintResult
// and only read them. The PdfReportFailure tests use temporary folders of their own for a path
// that cannot be written, a run without sections and a device that cannot start. The report is
// laid out in millimetres while poppler answers in points, hence this factor: 26 mm becomes about
// 73.7 pt.
constexpr double PointsPerMm = 72 / 25.4;

// Returns what the tool wrote to standard output. A failure is recorded without stopping the test
// and gives an empty string, so the caller's own checks on the text then fail as well.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished() is also false when the tool could not be started, so a machine without
    // poppler ends up here too. The exit code is read only after the process has ended.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each needle must follow the one before it.
void expectInOrder(const QString& text, const QStringList& needles)
{
    qsizetype from = 0;
    for (const QString& needle : needles) {
        const qsizetype at = text.indexOf(needle, from);
        // A fatal assertion leaves only this helper; the calling test goes on with its next page.
        ASSERT_GE(at, 0) << "'" << needle.toStdString() << "' missing or out of order in:\n" << text.toStdString();
        // Searching resumes behind the match, so a needle listed twice must occur twice: the
        // second "Equipment No:" on page 2 can only come from the second block.
        from = at + needle.size();
    }
}

struct WordBox {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};

// The boxes of every occurrence of a word on one page, from pdftotext -bbox.
std::vector<WordBox> wordBoxes(const QString& pdf, int page, const QString& word)
{
    // The same page as first and last limits the output to that page, and "-" sends it to standard
    // output, where runTool() picks it up.
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<WordBox> boxes;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The whole word has to match, so "Extension" does not pick up the page title
        // "Extensions", and "Number:" needs its colon.
        if (m.captured(5) == word)
            boxes.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble()});
    }
    // Top to bottom, left to right: pdftotext orders words by its own
    // reading of the columns.
    std::sort(boxes.begin(), boxes.end(), [](const WordBox& a, const WordBox& b) {
        // Exact comparison keeps this a strict ordering, as std::sort requires; a tolerance on
        // yMin would not be transitive.
        return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    return boxes;
}

// Advance of a text in points, measured on a 1200 dpi surface.
double advanceInPoints(const QString& family, double points, bool bold, const QString& text)
{
    // Nothing is painted on this single pixel. It only carries the resolution from which the font
    // metrics are computed.
    QImage surface(1, 1, QImage::Format_Mono);
    surface.setDotsPerMeterX(qRound(1200 / 0.0254));
    surface.setDotsPerMeterY(qRound(1200 / 0.0254));
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Converts device pixels to points: 600 pixels at 1200 dpi are 36 pt. The fine resolution
    // keeps the rounding of glyph widths small.
    return QFontMetricsF(font, &surface).horizontalAdvance(text) * 72 / 1200;
}

// Holds the one report that the tests of this suite read. It is made before the first of them and
// removed after the last, so a test must not write to the file or change the result.
class PdfReport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The folder has to outlive the tests: QTemporaryDir deletes it, with the report inside,
        // when TearDownTestSuite() deletes this object.
        dir = new QTemporaryDir;
        path = dir->filePath(QStringLiteral("report.pdf"));
        Configuration config = keelwise::fixtures::newConfiguration(4);
        config.System.ShipName.setText(QStringLiteral("MV Northern Star"));
        config.System.LoggingFlags = LoggingInternal | LoggingIncoming;
        config.Extensions[1].Name.setText(QStringLiteral("Bridge"));
        // ID 255 is the last row of the PIN table, so these values must turn up at the very end of
        // the report, on page 17.
        config.Pins[255].Name.setText(QStringLiteral("Relief Master"));
        config.Pins[255].PinCode = 4711;
        config.Pins[255].Enabled = FlagOn;
        config.Pins[255].Features = PinAccessTie | PinAccessEngineer;
        result = new PrintResult(printReportToPdf(config, PrintSections{}, path));
    }
    static void TearDownTestSuite()
    {
        delete result;
        delete dir;
    }

    static QString pageText(int page)
    {
        // With -raw the text comes in the order of the page's content stream, not in a reading
        // order worked out from columns, so expectInOrder() follows the order of drawing.
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), QString::number(page),
                                                     QStringLiteral("-l"), QString::number(page), path,
                                                     QStringLiteral("-")});
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString path;
    static inline PrintResult* result = nullptr;
};

TEST_F(PdfReport, HasEveryA4SheetOfTheFullReport)
{
    // Fatal, because without a finished report there is no PDF worth handing to the tools.
    ASSERT_EQ(result->status, PrintResult::Status::Completed) << result->message.text.toStdString();
    // One summary sheet, seven for extensions, two for tie lines, one for public address and six
    // for PINs.
    EXPECT_EQ(result->pages, 17);
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+17\\n")))) << info.toStdString();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // A4 is about 595.3 x 841.9 pt; one point of slack allows for a rounded page size.
    EXPECT_NEAR(size.captured(1).toDouble(), 210 * PointsPerMm, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 297 * PointsPerMm, 1);

    const QString fonts = runTool(QStringLiteral("pdffonts"), {path});
    // The trailing space picks out the regular face, since "LiberationSerif " does not match
    // "LiberationSerif-Bold". The report asks for Times New Roman and Arial, so the test relies on
    // the system substituting the Liberation fonts.
    for (const char* font : {"LiberationSerif ", "LiberationSerif-Bold", "LiberationSans ", "LiberationSans-Bold"})
        EXPECT_TRUE(fonts.contains(QLatin1String(font))) << font << "\n" << fonts.toStdString();
}

// Looks at the first sheet of each section and at the last PIN sheet. Short needles such as "1"
// also match inside longer text, so this proves order, not position.
TEST_F(PdfReport, TextReadsBackInOrder)
{
    expectInOrder(pageText(1), {u"MV Northern Star"_s, u"System Summary"_s, u"Page 1"_s, u"Number of Extensions:"_s,
                                u"32"_s, u"Logging:"_s, u"Internal, Incoming"_s, u"Number of Digits:"_s, u"3"_s,
                                u"PIN ID:"_s, u"Not always required"_s, u"Notes:"_s, u"Extensions"_s, u"Ext"_s,
                                u"Name"_s, u"100"_s, u"101"_s, u"Tie Lines"_s, u"Posn"_s, u"Access"_s,
                                u"Public Address"_s});
    expectInOrder(pageText(2), {u"Extensions"_s, u"Page 2"_s, u"Equipment No:"_s, u"1"_s, u"Extension Number:"_s,
                                u"100"_s, u"ENABLED"_s, u"Name:"_s, u"Bridge"_s, u"Class of Service:"_s,
                                u"Crew Class"_s, u"Equivalent pin ID:"_s, u"Grouping:"_s, u"None"_s, u"Equipment No:"_s,
                                u"2"_s});
    expectInOrder(pageText(9), {u"Tie Lines"_s, u"Page 9"_s, u"Equipment No:"_s, u"1"_s, u"Access Digits:"_s,
                                u"Dialing Type:"_s, u"Incoming:"_s, u"1st Extension"_s, u"2nd Extension"_s, u"Fax"_s});
    expectInOrder(pageText(11), {u"Public Address"_s, u"Page 11"_s, u"Equipment No:"_s, u"1"_s, u"Equipment No:"_s,
                                 u"4"_s});
    // Five full sheets of 47 rows cover IDs 1 to 235, so the last one starts at 236.
    expectInOrder(pageText(17), {u"PIN Access"_s, u"Page 17"_s, u"ID"_s, u"Name"_s, u"Pin"_s, u"Access"_s, u"236"_s,
                                 u"255"_s, u"Relief Master"_s, u"4711"_s, u"Tie, Engineer"_s});
}

TEST_F(PdfReport, TextLandsAtItsMillimetresInItsPointSize)
{
    // "Equipment No:" at (26, 38) and "Extension Number:" at (90, 38) on the
    // first extensions sheet, Times New Roman 12 pt bold.
    const std::vector<WordBox> equipment = wordBoxes(path, 2, QStringLiteral("Equipment"));
    const std::vector<WordBox> extension = wordBoxes(path, 2, QStringLiteral("Extension"));
    const std::vector<WordBox> number = wordBoxes(path, 2, QStringLiteral("Number:"));
    // A full extensions sheet has five blocks, each with one "Equipment No:" and one "Extension
    // Number:". The assertions also guard the indexing below.
    ASSERT_EQ(equipment.size(), 5u);
    ASSERT_EQ(extension.size(), 5u);
    ASSERT_EQ(number.size(), 5u);
    EXPECT_NEAR(equipment[0].xMin, 26 * PointsPerMm, 0.2);
    EXPECT_NEAR(extension[0].xMin, 90 * PointsPerMm, 0.2);
    EXPECT_NEAR(equipment[0].yMin, 38 * PointsPerMm, 0.3);  // the top of the text, not its baseline
    // The distance between two blocks, 45 mm or about 127.6 pt, is free of the font's own offset
    // at the top, so the tolerance can be tighter.
    EXPECT_NEAR(equipment[1].yMin - equipment[0].yMin, 45 * PointsPerMm, 0.05);

    // Spans the whole phrase including its space, from the left edge of "Extension" to the right
    // edge of "Number:".
    const double width = number[0].xMax - extension[0].xMin;
    const double expected = advanceInPoints(QStringLiteral("Times New Roman"), 12, true, QStringLiteral("Extension Number:"));
    EXPECT_NEAR(width, expected, 0.01 * expected);
    // A 12 pt line is about 12 pt high; a painter scaled to millimetres would
    // make it several times that.
    EXPECT_NEAR(equipment[0].yMax - equipment[0].yMin, 12 * 1.15, 1.5);
}

// The parent folders are never created, so the file cannot be opened. The run must report Failed,
// name the full path in its message and leave nothing behind.
TEST(PdfReportFailure, AnUnwritablePathFailsWithAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/folder/report.pdf"));
    const PrintResult result = printReportToPdf(keelwise::fixtures::newConfiguration(1), PrintSections{}, path);
    EXPECT_EQ(result.status, PrintResult::Status::Failed);
    EXPECT_TRUE(result.message.text.contains(path)) << result.message.text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PdfReportFailure, NoSectionLeavesNoFileAndAnyOldOneAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        // The inner scope closes the file, and so flushes it, before the report is printed to the
        // same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier report");
    }
    const PrintResult result =
        printReportToPdf(keelwise::fixtures::newConfiguration(1), PrintSections{false, false, false, false, false}, path);
    // Choosing no section is not an error: the run completes with zero pages and must not truncate
    // the existing file.
    EXPECT_EQ(result.status, PrintResult::Status::Completed);
    EXPECT_EQ(result.pages, 0);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("earlier report"));
}

TEST(PdfReportFailure, ADeviceThatCannotStartEndsTheRunAtTheFirstSheet)
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("missing/report.pdf")));
    // Drives PrintRun on the painter device directly, without printReportToPdf(), to show that a
    // failed start comes back through the run as Failed with no page counted.
    PainterPageDevice device(writer, QStringLiteral("report.pdf"));
    const Configuration config = keelwise::fixtures::newConfiguration(1);
    PrintRun run(config, device);
    const PrintResult result = run.PrintConfiguration(PrintSections{});
    EXPECT_EQ(result.status, PrintResult::Status::Failed);
    EXPECT_EQ(result.pages, 0);
    EXPECT_TRUE(result.message.text.contains(QLatin1String("report.pdf"))) << result.message.text.toStdString();
}

}  // namespace
}  // namespace keelwise
