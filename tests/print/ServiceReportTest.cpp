// The service report of one run: its sheets on the recording device, and
// one real PDF read back with poppler's tools.
#include "ReportRecording.h"

#include "compare/ConfigurationDiff.h"
#include "print/ServiceReport.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using namespace keelwise::printtest;
using keelwise::fixtures::newConfiguration;

// Where the layout puts things (millimetres on the sheet).
constexpr double FactLabelX = 26;
// The label and its value share one top, so a fact is found by its label at 26 and its value by
// the same y at 70.
constexpr double FactValueX = 70;
// These are positions on a sheet printed to its edges. A smaller printable area moves the origin,
// so a test must take half the missing width off them: for 203.2 mm that is 3.4, and 148.5 becomes
// 145.1.
constexpr double ColumnX[] = {22, 50, 100, 148.5};  // record, field, old value, new value
// The ship's name and the title stand above this at 16; the first text of the body is expected at
// 31.
constexpr double BodyTop = 30;

struct RecordedServiceReport {
    PrintResult result;
    std::vector<Op> ops;
    int sheets = 0;
};

// With the default area the recorded coordinates are also positions on the A4 sheet, so the
// constants above apply unshifted.
RecordedServiceReport recordServiceReport(const ServiceReportContent& content, QSizeF area = QSizeF(210, 297))
{
    RecordingPageDevice device(area);
    RecordedServiceReport report;
    report.result = printServiceReport(content, device);
    // The device hands out a reference to its own list. The assignment copies it, so the record
    // stays valid after the device is gone.
    report.ops = device.operations();
    report.sheets = device.sheetCount();
    return report;
}

// The texts drawn at x in the body of a sheet (below its heading), top to
// bottom.
std::vector<Op> column(const std::vector<Op>& ops, int sheet, double x)
{
    std::vector<Op> texts;
    for (const Op& op : ops) {
        // Both limits are exclusive: the heading at 16 and the page number at 271 stay out, the
        // first fact at 31 gets in. They are device millimetres and do not move with the printable
        // area.
        if (op.kind == Op::Kind::Text && op.sheet == sheet && near(op.from.x(), x) && op.from.y() > BodyTop &&
            op.from.y() < 270)
            texts.push_back(op);
    }
    // Callers pick entries by position, such as the first, the second or the last, so drawing
    // order must not matter. Texts with the same top keep the order they were drawn in.
    std::stable_sort(texts.begin(), texts.end(), [](const Op& a, const Op& b) { return a.from.y() < b.from.y(); });
    return texts;
}

QStringList textsOf(const std::vector<Op>& ops)
{
    QStringList texts;
    for (const Op& op : ops)
        texts << op.text;
    return texts;
}

// The one text at x on the line of the text `label`, drawn at labelX.
std::optional<QString> besideLabel(const std::vector<Op>& ops, int sheet, double labelX, const QString& label,
                                   double x)
{
    // The first label that matches decides. Its exact top is used to look up x, so a value counts
    // only when it starts at the same height, and several texts at that spot give nothing, as
    // textAt does.
    for (const Op& op : column(ops, sheet, labelX)) {
        if (op.text == label)
            return textAt(ops, sheet, x, op.from.y());
    }
    // The label is not in the body of the sheet. The caller gets the same answer as for a label
    // without a value, so a test that expects nothing must prove the label's presence separately.
    return std::nullopt;
}

std::optional<double> topOf(const std::vector<Op>& ops, int sheet, const QString& text)
{
    // The whole sheet is searched, heading and footer included, and the text must match in full:
    // "Technician" does not find "Technician:". A text drawn twice has no single top and gives
    // nothing.
    const std::vector<double> tops = topsOf(ops, sheet, text);
    if (tops.size() != 1)
        return std::nullopt;
    return tops.front();
}

// The box a text covers, in millimetres, by the fonts' own metrics.
QRectF textBox(const Op& op)
{
    // Font metrics depend on the resolution of the surface they are made for. One pixel is enough,
    // since nothing is painted; at 1200 dpi a 10 point font is about 167 dots high, so rounding to
    // dots hardly shows.
    QImage surface(1, 1, QImage::Format_Mono);
    surface.setDotsPerMeterX(qRound(1200 / 0.0254));
    surface.setDotsPerMeterY(qRound(1200 / 0.0254));
    QFont font(op.fontName);
    font.setPointSizeF(op.points);
    font.setBold(op.bold);
    const QFontMetricsF metrics(font, &surface);
    // An inch is 25.4 mm, so one dot is about 0.021 mm.
    const double mmPerDot = 25.4 / 1200;
    // The recorded point is the top left of the text, not its baseline, so the box reaches down by
    // ascent plus descent.
    return QRectF(op.from.x(), op.from.y(), metrics.horizontalAdvance(op.text) * mmPerDot,
                  (metrics.ascent() + metrics.descent()) * mmPerDot);
}

// Nothing outside the printable area, no two texts over each other, no
// text crossed by a line.
void expectNothingClippedOrOverlapping(const RecordedServiceReport& report, QSizeF area)
{
    // Recorded coordinates count from the corner of the printable area, so the rectangle starts at
    // zero whatever the size of the margins.
    const QRectF printable(QPointF(0, 0), area);
    for (std::size_t i = 0; i < report.ops.size(); ++i) {
        const Op& op = report.ops[i];
        if (op.kind == Op::Kind::NewPage)
            continue;
        // Checking the two end points is enough for lines and boxes: a rectangle that holds both
        // corners holds all that lies between them.
        if (op.kind != Op::Kind::Text) {
            EXPECT_TRUE(printable.contains(op.from) && printable.contains(op.to)) << "a line on sheet " << op.sheet;
            continue;
        }
        const QRectF box = textBox(op);
        EXPECT_TRUE(printable.contains(box)) << op.text.toStdString() << " on sheet " << op.sheet;
        // Shrunk a little: a text may touch what is beside it.
        const QRectF inner = box.adjusted(0.05, 0.05, -0.05, -0.05);
        // The inner loop starts at 0 again, not at i + 1, because a line may have been recorded
        // before the text it crosses. Two texts are therefore compared twice, each time with the
        // other one shrunk.
        for (std::size_t j = 0; j < report.ops.size(); ++j) {
            const Op& other = report.ops[j];
            // Boxes are passed over because the test below works on filled rectangles: a text
            // standing properly inside a frame would count as crossed.
            if (j == i || other.sheet != op.sheet || other.kind == Op::Kind::NewPage || other.kind == Op::Kind::Box)
                continue;
            if (other.kind == Op::Kind::Text) {
                EXPECT_FALSE(inner.intersects(textBox(other)))
                    << op.text.toStdString() << " and " << other.text.toStdString() << " on sheet " << op.sheet;
            } else {
                // A horizontal or vertical line has no height or no width, and QRectF reports no
                // intersection for such a rectangle. Widening it by 0.01 on each side gives it an
                // area; normalized() first puts lines drawn right to left or upwards in order.
                const QRectF line = QRectF(other.from, other.to).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
                EXPECT_FALSE(inner.intersects(line)) << op.text.toStdString() << " crossed by a line on sheet "
                                                     << op.sheet;
            }
        }
    }
}

// Extension 2 renamed, extension 3 allowed to intrude, PIN ID 12's code
// changed from 3456 to 7890.
ServiceReportContent oneRun()
{
    Configuration before = newConfiguration(1);
    before.System.ShipName.setText(u"MV Northern Star"_s);
    before.Extensions[2].Name.setText(u"Mess"_s);
    before.Pins[12].Enabled = FlagOn;
    before.Pins[12].PinCode = 3456;
    // The copy is taken after the ship, the extension and the PIN are set up, so those settings
    // are equal on both sides. The three lines that follow are the whole difference, one field in
    // each of three records.
    Configuration after = before;
    after.Extensions[2].Name.setText(u"Galley"_s);
    after.Extensions[3].Features[FeatureIntrusionAllowed] = FlagOn;
    after.Pins[12].PinCode = 7890;

    ServiceReportContent content;
    content.ship = u"MV Northern Star"_s;
    // The zone is stated, so the moment does not depend on the machine that runs the test; the
    // local time test counts on 17:05:12 UTC.
    content.time = QDateTime(QDate(2026, 12, 24), QTime(17, 5, 12), QTimeZone::utc());
    content.technician = u"jhansen"_s;
    content.host = u"service-laptop"_s;
    content.port = u"/dev/ttyUSB0"_s;
    content.exchangeVersion = u"HELMCENTRAL V2.1"_s;
    content.operation = u"program"_s;
    content.outcome = u"ok"_s;
    content.programVersion = u"1.4.0"_s;
    // The order of the arguments matters: the first configuration supplies the old values, the
    // second the new ones.
    content.changes = compareConfigurations(before, after);
    content.changesAgainst = u"the configuration read before the run"_s;
    content.verify = u"The exchange holds the configuration sent."_s;
    content.entryId = 42;
    return content;
}

// 48 changed rows: more than one sheet holds.
ServiceReportContent twoSheetRun()
{
    ServiceReportContent content = oneRun();
    Configuration before = newConfiguration(4);
    Configuration after = before;
    // Extensions 1 to 16 change in two fields and 17 to 32 in one: 16 x 2 + 16 = 48 rows.
    for (int e = 1; e <= 32; ++e) {
        after.Extensions[std::size_t(e)].Name.setText(u"Cabin %1"_s.arg(e));
        if (e <= 16)
            after.Extensions[std::size_t(e)].Features[FeatureRapidRing] = FlagOn;
    }
    // The changes made by oneRun() are replaced, not added to; the facts, the verify text and the
    // entry number stay.
    content.changes = compareConfigurations(before, after);
    return content;
}

TEST(ServiceReport, OneSheetWithTheFactsTheChangesTheVerifyAndTheSignatures)
{
    const RecordedServiceReport report = recordServiceReport(oneRun());
    ASSERT_EQ(report.result.status, PrintResult::Status::Completed) << report.result.message.text.toStdString();
    ASSERT_EQ(report.sheets, 1);
    EXPECT_EQ(report.result.pages, 1);
    expectNothingClippedOrOverlapping(report, QSizeF(210, 297));
    const auto& ops = report.ops;

    EXPECT_EQ(textAt(ops, 1, 26, 16), u"MV Northern Star"_s);
    EXPECT_EQ(textAt(ops, 1, 150, 16), u"Service Report"_s);
    EXPECT_EQ(textAt(ops, 1, 26, 271), u"Page 1 of 1"_s);

    // The facts, one under the other, label and value.
    const QStringList labels = textsOf(column(ops, 1, FactLabelX));
    const QStringList facts = {u"Date and time:"_s, u"Technician:"_s,     u"Host:"_s,
                               u"Port:"_s,          u"Simulator:"_s,      u"Exchange version:"_s,
                               u"Operation:"_s,     u"Outcome:"_s,        u"Program version:"_s,
                               u"Logbook entry:"_s};
    // More than the facts stands at this x, such as the verify text and the signature captions, so
    // the column is longer than the list and only its beginning is compared. The size is asserted
    // because the last fact is picked by index further down.
    ASSERT_GE(labels.size(), facts.size());
    EXPECT_EQ(labels.mid(0, facts.size()), facts);
    EXPECT_EQ(column(ops, 1, FactLabelX).front().from.y(), BodyTop + 1);
    EXPECT_EQ(besideLabel(ops, 1, FactLabelX, u"Technician:"_s, FactValueX), u"jhansen"_s);
    EXPECT_EQ(besideLabel(ops, 1, FactLabelX, u"Port:"_s, FactValueX), u"/dev/ttyUSB0"_s);
    EXPECT_EQ(besideLabel(ops, 1, FactLabelX, u"Simulator:"_s, FactValueX), u"no"_s);
    EXPECT_EQ(besideLabel(ops, 1, FactLabelX, u"Exchange version:"_s, FactValueX), u"HELMCENTRAL V2.1"_s);
    EXPECT_EQ(besideLabel(ops, 1, FactLabelX, u"Logbook entry:"_s, FactValueX), u"42"_s);

    // The table under its heading, its rows in the order of the records.
    const std::optional<double> changed = topOf(ops, 1, u"Records changed"_s);
    ASSERT_TRUE(changed);
    EXPECT_GT(*changed, column(ops, 1, FactLabelX)[facts.size() - 1].from.y());
    EXPECT_EQ(besideLabel(ops, 1, FactLabelX, u"Measured against: the configuration read before the run"_s, 0),
              std::nullopt);  // one line, not a label with a value
    // The lookup above would also give nothing if the line were absent, so its presence is
    // asserted on its own.
    ASSERT_TRUE(topOf(ops, 1, u"Measured against: the configuration read before the run"_s));
    // This heading's top serves as the y for the other three, which proves that all four stand on
    // one line.
    const std::optional<double> headings = topOf(ops, 1, u"Old value"_s);
    ASSERT_TRUE(headings);
    EXPECT_GT(*headings, *changed);
    EXPECT_EQ(textAt(ops, 1, ColumnX[0], *headings), u"Record"_s);
    EXPECT_EQ(textAt(ops, 1, ColumnX[1], *headings), u"Field"_s);
    EXPECT_EQ(textAt(ops, 1, ColumnX[3], *headings), u"New value"_s);

    // The PIN row shows the mask twice although its code changed, because oneRun() does not ask
    // for the codes to be shown. The row itself must still be there.
    const struct {
        const char* record;
        const char* field;
        const char* oldValue;
        const char* newValue;
    } rows[] = {
        {"extension 2", "Name", "\"Mess\"", "\"Galley\""},
        {"extension 3", "Intrusion Allowed", "off", "on"},
        {"PIN ID 12", "PIN", "****", "****"},
    };
    // Starting from the column headings makes the first row prove that it stands below them; after
    // that each row must stand below the one before.
    double previous = *headings;
    for (const auto& row : rows) {
        // The label has to occur exactly once on the sheet, so a record listed twice fails here as
        // well as one left out.
        const std::optional<double> top = topOf(ops, 1, QString::fromLatin1(row.record));
        ASSERT_TRUE(top) << row.record;
        EXPECT_GT(*top, previous) << row.record;
        EXPECT_EQ(textAt(ops, 1, ColumnX[0], *top), QString::fromLatin1(row.record));
        EXPECT_EQ(textAt(ops, 1, ColumnX[1], *top), QString::fromLatin1(row.field));
        EXPECT_EQ(textAt(ops, 1, ColumnX[2], *top), QString::fromLatin1(row.oldValue));
        EXPECT_EQ(textAt(ops, 1, ColumnX[3], *top), QString::fromLatin1(row.newValue));
        EXPECT_TRUE(hasLine(ops, 1, 20, *top + 4, 195, *top + 4, 2)) << row.record;  // the rule under the row
        previous = *top;
    }

    // The verify outcome after the table, the signatures after it.
    const std::optional<double> verifyHeading = topOf(ops, 1, u"Verify"_s);
    const std::optional<double> verify = topOf(ops, 1, u"The exchange holds the configuration sent."_s);
    ASSERT_TRUE(verifyHeading && verify);
    // The rule under the last row lies 4 mm below its top, so the heading has to start below that
    // rule and not just below the row.
    EXPECT_GT(*verifyHeading, previous + 4);
    EXPECT_GT(*verify, *verifyHeading);
    // The fact label "Technician:" does not disturb this, because its colon makes it another text.
    const std::optional<double> technician = topOf(ops, 1, u"Technician"_s);
    const std::optional<double> master = topOf(ops, 1, u"Master"_s);
    ASSERT_TRUE(technician && master);
    EXPECT_GT(*technician, *verify);
    EXPECT_EQ(*master, *technician);
    // Under each, the lines to sign on, to write the name and the date.
    for (const double x : {26.0, 115.0}) {
        QStringList captions;
        // The column at 26 also holds the facts and the verify text. What stands strictly below
        // the "Technician" line is the signature block, without its own title.
        for (const Op& op : column(ops, 1, x)) {
            if (op.from.y() > *technician)
                captions << op.text;
        }
        EXPECT_EQ(captions, (QStringList{u"Signature"_s, u"Name"_s, u"Date"_s})) << x;
    }
}

// The process's time zone for as long as it lives.
class LocalZone {
public:
    // Both members are set before the body overwrites the variable. An unset variable and an empty
    // one read the same through qgetenv, so had_ keeps them apart for the destructor.
    explicit LocalZone(const char* zone) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it read last; without this call it may go on using the old
        // one.
        tzset();
    }
    ~LocalZone()
    {
        // A variable that was not set has to be removed again: setting it to an empty value would
        // leave the tests that follow in a different environment.
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};

// Stored in UTC, printed in the zone of the one who reads the sheet.
TEST(ServiceReport, TheTimeIsPrintedInLocalTime)
{
    // POSIX counts these offsets westwards, so "-5:30" is five and a half hours ahead of UTC:
    // 17:05:12 becomes 22:35:12 on the same day. The object needs its name, as a temporary would
    // restore the old zone before the report is printed.
    const LocalZone india("IST-5:30");
    const RecordedServiceReport report = recordServiceReport(oneRun());
    EXPECT_EQ(besideLabel(report.ops, 1, FactLabelX, u"Date and time:"_s, FactValueX), u"2026-12-24 22:35:12 IST"_s);
}

// On a printer whose printable area is smaller than the sheet, long values
// and a long ship name stay inside, apart from each other and off the rules.
TEST(ServiceReport, LongTextsWrapAndNothingRunsOffOrOverlaps)
{
    ServiceReportContent content = oneRun();
    content.ship = QString(u"MV Northern Star of the Western Isles and Far Away Ports"_s);
    // Without a blank there is no place to wrap between words, so the value has to be broken
    // inside the word.
    content.host = u"a-very-long-host-name-of-the-fleet-office-that-has-no-blank-in-it.example.com"_s;
    content.exchangeVersion = u"HELMCENTRAL V2.1 BUILD 20261224 WITH A REPLY LONGER THAN ITS LINE ON THE SHEET"_s;
    content.verify = u"The read-back differs: extension 2 Name \"Galley\" was read back as \"Gal\", and so on "
                     "for a few more words than one line holds.\nA second paragraph."_s;
    content.simulator = true;
    // A fresh pair of configurations replaces the changes of oneRun(), which leaves two rows: a
    // name that fits its column and one that does not.
    Configuration before = newConfiguration(1);
    Configuration after = before;
    after.Extensions[5].Name.setText(u"Chief Engineer's"_s);
    after.Pins[200].Name.setText(u"Second Officer of the Watch 24h"_s);
    content.changes = compareConfigurations(before, after);

    const QSizeF area(203.2, 287);
    const RecordedServiceReport report = recordServiceReport(content, area);
    ASSERT_EQ(report.result.status, PrintResult::Status::Completed);
    expectNothingClippedOrOverlapping(report, area);

    // The ship is cut with an ellipsis; the values wrap under each other.
    const double dx = (210 - area.width()) / 2;
    // The area is taken as centred on the sheet: dx is 3.4 and dy is 5, so the ship's name, at 26
    // and 16 on the sheet, is recorded at 22.6 and 11.
    const double dy = (297 - area.height()) / 2;
    const std::optional<QString> ship = textAt(report.ops, 1, 26 - dx, 16 - dy);
    ASSERT_TRUE(ship);
    EXPECT_TRUE(ship->endsWith(QChar(0x2026))) << ship->toStdString();
    // The ellipsis is one character. What precedes it must be the beginning of the name, apart
    // from a blank left where it was cut.
    EXPECT_TRUE(content.ship.startsWith(ship->chopped(1).trimmed()));
    const std::vector<Op> newValues = column(report.ops, 1, ColumnX[3] - dx);
    const QStringList newTexts = textsOf(newValues);
    ASSERT_EQ(newTexts.size(), 4) << newTexts.join(u'|').toStdString();  // the heading, one row, one of two lines
    // Wrapping drops the blank at the break, so joining the two lines with one blank must give
    // back the whole value, quotes included.
    EXPECT_EQ(newTexts[2] + u' ' + newTexts[3], u"\"Second Officer of the Watch 24h\""_s);
    // The second line of a wrapped cell follows 4.5 mm below the first.
    EXPECT_EQ(newValues[3].from.y(), newValues[2].from.y() + 4.5);
    const QStringList values = textsOf(column(report.ops, 1, FactValueX - dx));
    // The pieces of the host are joined with nothing between them, since a break inside a word
    // must neither lose nor add a character.
    EXPECT_TRUE(values.join(QString()).contains(content.host)) << values.join(u'|').toStdString();
    EXPECT_TRUE(values.contains(u"yes, the port was the exchange simulator"_s));
    const QStringList texts = textsOf(column(report.ops, 1, 26 - dx));
    EXPECT_TRUE(texts.contains(u"A second paragraph."_s)) << texts.join(u'|').toStdString();
}

// 48 rows: two sheets, the headings again on the second, every row once
// and in order, the signatures on the last sheet only.
TEST(ServiceReport, ALongListOfChangesCarriesOntoTheNextSheet)
{
    const RecordedServiceReport report = recordServiceReport(twoSheetRun());
    ASSERT_EQ(report.result.status, PrintResult::Status::Completed);
    ASSERT_EQ(report.sheets, 2);
    EXPECT_EQ(report.result.pages, 2);
    expectNothingClippedOrOverlapping(report, QSizeF(210, 297));
    EXPECT_EQ(textAt(report.ops, 1, 26, 271), u"Page 1 of 2"_s);
    EXPECT_EQ(textAt(report.ops, 2, 26, 271), u"Page 2 of 2"_s);
    EXPECT_EQ(textAt(report.ops, 2, 150, 16), u"Service Report"_s);

    // The section title is repeated as the first text of the second sheet's body, at the height
    // the first fact has on sheet 1.
    EXPECT_EQ(topOf(report.ops, 2, u"Records changed"_s), BodyTop + 1);
    const std::optional<double> headings = topOf(report.ops, 2, u"Old value"_s);
    ASSERT_TRUE(headings);
    EXPECT_EQ(textAt(report.ops, 2, ColumnX[0], *headings), u"Record"_s);

    // Each extension's name and its rapid ring, in order across both
    // sheets; its label on its first row and again at the top of a sheet.
    QStringList fields;
    QStringList newValues;
    QStringList records;
    for (int sheet = 1; sheet <= 2; ++sheet) {
        for (const Op& op : column(report.ops, sheet, ColumnX[1])) {
            // The column heading comes back on each sheet and is no row, so it is left out before
            // the rows of both sheets are joined.
            if (op.text != u"Field"_s)
                fields << op.text;
        }
        for (const Op& op : column(report.ops, sheet, ColumnX[3])) {
            if (op.text != u"New value"_s)
                newValues << op.text;
        }
        // The facts stand at 26 and the table at 22, so this column starts with its heading even
        // on the first sheet.
        const QStringList labels = textsOf(column(report.ops, sheet, ColumnX[0]));
        records << labels.mid(1);  // after "Record"
    }
    QStringList expectedFields;
    QStringList expectedValues;
    for (int e = 1; e <= 32; ++e) {
        expectedFields << u"Name"_s;
        expectedValues << u"\"Cabin %1\""_s.arg(e);
        // The name comes before the rapid ring within a record, so the expected list starts Name,
        // Rapid Ring, Name, Rapid Ring and from extension 17 on holds names alone.
        if (e <= 16) {
            expectedFields << u"Rapid Ring"_s;
            expectedValues << u"on"_s;
        }
    }
    EXPECT_EQ(fields, expectedFields);
    EXPECT_EQ(newValues, expectedValues);
    // Each record named once and in order; the first row of the second
    // sheet names its record even when that record began on the first.
    QStringList expectedRecords;
    for (int e = 1; e <= 32; ++e)
        expectedRecords << u"extension %1"_s.arg(e);
    QStringList named = records;
    // The first occurrence of each label is kept, so a wrong order still shows after the repeats
    // are gone.
    named.removeDuplicates();
    EXPECT_EQ(named, expectedRecords);
    // There are 32 records and one sheet break, and a break can repeat one label at most: 32 + 1.
    EXPECT_LE(records.size(), 33);
    const std::vector<Op> labels2 = column(report.ops, 2, ColumnX[0]);
    // Entry 0 is the column heading and entry 1 the first row's label; the size is asserted before
    // the second is read.
    ASSERT_GE(labels2.size(), 2u);
    // The first row stands 5 mm below the headings. A label at that height shows that the row has
    // one; if it were left blank, the next label would stand lower.
    EXPECT_EQ(labels2[1].from.y(), *headings + 5);

    EXPECT_EQ(countTexts(report.ops, 1, u"Technician"_s), 0);
    EXPECT_EQ(countTexts(report.ops, 2, u"Technician"_s), 1);
    EXPECT_EQ(countTexts(report.ops, 2, u"Master"_s), 1);
    const std::optional<double> verify = topOf(report.ops, 2, u"The exchange holds the configuration sent."_s);
    ASSERT_TRUE(verify);
    // The signatures stand at 26 and 115, so the last text in the new value column belongs to the
    // last row of the table.
    EXPECT_GT(*verify, column(report.ops, 2, ColumnX[3]).back().from.y());
}

// A device that fails ends the report with its message; what it refused
// gets nothing drawn on it.
TEST(ServiceReport, ADeviceThatFailsEndsTheReportWithItsMessage)
{
    // The count is of sheets that were begun: none when the job is refused, one when the second
    // sheet is refused, and both when the failure comes after all is drawn.
    const struct {
        const char* what;
        std::function<void(RecordingPageDevice&)> failure;
        int pages;
    } cases[] = {
        {"the start", [](RecordingPageDevice& d) { d.failStart(); }, 0},
        {"the second sheet", [](RecordingPageDevice& d) { d.failOnSheet(2); }, 1},
        {"the end", [](RecordingPageDevice& d) { d.failFinish(); }, 2},
    };
    for (const auto& c : cases) {
        RecordingPageDevice device;
        // The failure has to be set before printing, and each case gets a device of its own so
        // that no failure carries over to the next.
        c.failure(device);
        const PrintResult result = printServiceReport(twoSheetRun(), device);
        EXPECT_EQ(result.status, PrintResult::Status::Failed) << c.what;
        EXPECT_EQ(result.pages, c.pages) << c.what;
        EXPECT_FALSE(result.message.isEmpty()) << c.what;
        EXPECT_EQ(device.sheetCount(), c.pages) << c.what;
        int secondSheets = 0;
        // The footer serves as the mark of the second sheet. It must be absent when that sheet was
        // refused, and present once when only the end failed.
        for (const Op& op : device.operations())
            secondSheets += op.text == u"Page 2 of 2"_s;
        EXPECT_EQ(secondSheets, c.pages == 2 ? 1 : 0) << c.what;
    }
}

TEST(ServiceReport, AnEmptyDiffSaysNoRecordChanged)
{
    ServiceReportContent content = oneRun();
    content.changes = {};
    content.changesAgainst = u"The ship has no earlier entry."_s;
    // With no verify text the report is expected to say that nothing was read back, instead of
    // leaving the section blank.
    content.verify.clear();
    const RecordedServiceReport report = recordServiceReport(content);
    ASSERT_EQ(report.sheets, 1);
    const std::optional<double> changed = topOf(report.ops, 1, u"Records changed"_s);
    const std::optional<double> none = topOf(report.ops, 1, u"No record changed."_s);
    ASSERT_TRUE(changed && none);
    EXPECT_GT(*none, *changed);
    EXPECT_EQ(textAt(report.ops, 1, 26, *none), u"No record changed."_s);
    // Without changes the sentence stands in place of the table, so no column headings may appear.
    EXPECT_EQ(countTexts(report.ops, 1, u"Old value"_s), 0);
    EXPECT_TRUE(topOf(report.ops, 1, u"Measured against: The ship has no earlier entry."_s));
    const std::optional<double> notRead = topOf(report.ops, 1, u"The exchange was not read back."_s);
    ASSERT_TRUE(notRead);
    EXPECT_GT(*notRead, *none);
}

TEST(ServiceReport, PinCodesMaskedUnlessShown)
{
    for (const bool show : {false, true}) {
        ServiceReportContent content = oneRun();
        content.showPins = show;
        const RecordedServiceReport report = recordServiceReport(content);
        const std::optional<double> pin = topOf(report.ops, 1, u"PIN ID 12"_s);
        ASSERT_TRUE(pin) << show;
        EXPECT_EQ(textAt(report.ops, 1, ColumnX[2], *pin), show ? u"3456"_s : u"****"_s);
        EXPECT_EQ(textAt(report.ops, 1, ColumnX[3], *pin), show ? u"7890"_s : u"****"_s);
        int codes = 0;
        // All texts of the report are searched, not just the PIN row, so a code that slipped into
        // another place is counted too. When shown, the old and the new code appear once each,
        // which makes two.
        for (const Op& op : report.ops)
            codes += op.kind == Op::Kind::Text && (op.text.contains(u"3456"_s) || op.text.contains(u"7890"_s));
        EXPECT_EQ(codes, show ? 2 : 0);
    }
}

QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // The wait also ends with false when the tool cannot be started or runs longer than 30
    // seconds, so a machine without poppler's tools fails the test rather than skipping it.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        // This marks the test as failed but does not end it; the caller goes on with an empty
        // text, and its own checks then fail as well.
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ServiceReportPdf, WritesAnA4FileThatReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"service.pdf"_s);
    const PrintResult result = printServiceReportToPdf(oneRun(), path);
    ASSERT_EQ(result.status, PrintResult::Status::Completed) << result.message.text.toStdString();
    EXPECT_EQ(result.pages, 1);
    const QString info = runTool(u"pdfinfo"_s, {path});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:.*\\(A4\\)"_s))) << info.toStdString();
    // The dash sends the text to standard output, where runTool() collects it; -raw keeps the
    // order in which the texts were drawn.
    const QString text = runTool(u"pdftotext"_s, {u"-raw"_s, path, u"-"_s});
    for (const QString& needle : {u"MV Northern Star"_s, u"Service Report"_s, u"\"Galley\""_s, u"Intrusion Allowed"_s,
                                  u"The exchange holds the configuration sent."_s, u"Technician"_s, u"Master"_s})
        EXPECT_TRUE(text.contains(needle)) << needle.toStdString() << "\n" << text.toStdString();
    // Searching the extracted text shows that the new code is not hidden in the file behind its
    // mask. The needles above have already proved that the extraction worked.
    EXPECT_FALSE(text.contains(u"7890"_s));

    // A picture of the sheet, for a person to look at.
    const QString shots = qEnvironmentVariable("KEELWISE_SCREENSHOT_DIR");
    // Without the variable nothing is written outside the temporary folder.
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // With -singlefile the name gets no page number, so the picture is service-report.png; at
        // 60 dpi an A4 sheet is about 496 by 702 pixels.
        runTool(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-singlefile"_s, path,
                               QDir(shots).filePath(u"service-report"_s)});
    }
}

TEST(ServiceReportPdf, AnUnwritablePathFailsWithAMessageAndLeavesNoFile)
{
    QTemporaryDir dir;
    // The temporary folder exists but the two folders below it are not created, so opening the
    // file fails whatever rights the user has.
    const QString path = dir.filePath(u"missing/folder/service.pdf"_s);
    const PrintResult result = printServiceReportToPdf(oneRun(), path);
    EXPECT_EQ(result.status, PrintResult::Status::Failed);
    // The message must name the path, so that the reader learns which file could not be written.
    EXPECT_TRUE(result.message.text.contains(path)) << result.message.text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace keelwise
