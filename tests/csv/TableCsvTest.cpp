/*
 * Checks the export of each record table to CSV and its import back into a configuration. Most
 * tests export a table, alter the parsed rows or their encoding, import the result and compare
 * either fields or the complete configuration bytes. An import starts from the records already
 * present and replaces those whose rows it finds. One bad cell refuses the complete file and
 * leaves the configuration as it was, with the row, the column and a reason in the result.
 */
#include "csv/CsvFormat.h"
#include "csv/TableCsv.h"
#include "file/ConfigFile.h"
#include "model/BuiltinTables.h"
#include "model/Windows1252.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

// The round trip runs over this list, so a table missing here would go untested there.
constexpr CsvTable AllTables[] = {CsvTable::Extensions, CsvTable::TieLines, CsvTable::PaLines, CsvTable::Pins,
                                  CsvTable::Classes};

// Values the editors would not write but files hold: flags of 1 from an
// obtain, kept elements, a class name used twice, texts that need quoting,
// an out-of-range PIN code read from the exchange.
Configuration variedConfiguration()
{
    // Two slots give 16 extensions, 4 tie lines and 2 PA lines in use, which the row counts below
    // rely on.
    Configuration config = fixtures::newConfiguration(2, 1);
    ExtensionRecord& ext = config.Extensions[2];
    ext.Name.setText(QStringLiteral("Kombüse, \"aft\""));
    // The cell can only say that the feature is on, so the import has to keep this 1 and not store
    // FlagOn in its place.
    ext.Features[FeatureExtensionEnabled] = 1;
    ext.Features[12] = 5;
    ext.GroupType = GroupMultipleCallForward;
    ext.GroupMembers = {0, 101, 0, 103, 0, 0, 0, 0, 0};
    ext.PickUpEnabled = 1;
    ext.PickUpMembers[1] = 115;
    ext.PickUpMembers[8] = 3;
    ext.ExchangeData1 = -300;
    // The copy keeps the name of the crew class and becomes the last class. Extension 4 uses it,
    // so a class cell with the bare name could not tell the two apart, and the round trip would
    // move the extension to the first.
    ClassOfServiceRecord twin = config.Classes[ClassCrew];
    EXPECT_TRUE(config.appendClass(twin));
    config.Extensions[4].ClassOfService = std::int16_t(config.LastClass);

    TieLineRecord& tie = config.TieLines[1];
    // Two elements are set, but the exported cell lists a single digit; the round trip must bring
    // back both.
    tie.AccessDigits[2] = 4;
    tie.AccessDigits[8] = 1;
    tie.DialType = DialAutoDetect;
    tie.FaxGain = 15;
    tie.IncomingExt1 = 0;
    tie.Features[7] = 1;
    // Names no class, yet has to survive export and import unchanged.
    tie.ClassOfService = -2;

    PaLineRecord& pa = config.PaLines[1];
    pa.Name.setText(QStringLiteral(" Bridge"));
    pa.AccessDigits[4] = 16;
    pa.Enabled = 1;

    config.Pins[3].Name.setText(QStringLiteral("Two\nlines"));
    config.Pins[3].PinCode = 42;
    // The 8 adds no letter to the exported cell, which reads ET, so it is lost unless the import
    // keeps it from the record.
    config.Pins[3].Features = PinAccessEngineer | PinAccessTie | 8;
    config.Pins[3].Enabled = 1;
    // 11 * 1000 + 11 * 100 + 11 * 10 + 11 = 12221, which is more than four decimal digits can
    // express.
    config.Pins[200].PinCode = 12221;  // all four nibbles B
    return config;
}

TEST(TableCsvTest, RoundTripOfEveryTableChangesNoByte)
{
    const Configuration original = variedConfiguration();
    // Comparing the file bytes also catches changes in elements that no cell shows.
    const QByteArray before = configurationBytes(original);
    for (CsvTable table : AllTables) {
        // Each table is imported over a copy that still holds the original values, so what a cell
        // cannot express can be kept from the record.
        Configuration config = original;
        const QByteArray csv = exportTableCsv(config, table);
        // The UTF-8 byte order mark, by which a spreadsheet program can recognise the encoding.
        EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << csvTableName(table).toStdString();
        const CsvImportResult result = importTableCsv(config, table, csv);
        ASSERT_TRUE(result.ok) << csvTableName(table).toStdString() << ": " << result.describe().toStdString();
        EXPECT_EQ(configurationBytes(config), before) << csvTableName(table).toStdString();
    }
    // One row per used record, all PIN IDs, every class.
    const auto rows = [&](CsvTable table) {
        // The header is a row too and is not counted.
        return parseCsv(csvFileText(exportTableCsv(original, table))).rows.size() - 1;
    };
    EXPECT_EQ(rows(CsvTable::Extensions), 16u);
    EXPECT_EQ(rows(CsvTable::TieLines), 4u);
    EXPECT_EQ(rows(CsvTable::PaLines), 2u);
    EXPECT_EQ(rows(CsvTable::Pins), 255u);
    // Classes 0 to 6 and the appended copy of the crew class.
    EXPECT_EQ(rows(CsvTable::Classes), 8u);
}

TEST(TableCsvTest, ListsAreReadable)
{
    const Configuration config = variedConfiguration();
    const ParsedCsv extensions = parseCsv(csvFileText(exportTableCsv(config, CsvTable::Extensions)));
    const QStringList& header = extensions.rows[0];
    // With the header at 0, row n holds record n.
    const QStringList& ext2 = extensions.rows[2];
    EXPECT_EQ(ext2[header.indexOf(u"Name"_s)], QStringLiteral("Kombüse, \"aft\""));
    EXPECT_EQ(ext2[header.indexOf(u"GroupType"_s)], QStringLiteral("Multiple Call Forward"));
    // Element 0 is not part of the list. The gap between the members is written as 0 so that 103
    // keeps its place, and the zeros after the last member are dropped.
    EXPECT_EQ(ext2[header.indexOf(u"GroupMembers"_s)], QStringLiteral("101 0 103"));
    EXPECT_EQ(ext2[header.indexOf(u"PickUpEnabled"_s)], QStringLiteral("Yes"));

    const ParsedCsv ties = parseCsv(csvFileText(exportTableCsv(config, CsvTable::TieLines)));
    EXPECT_EQ(ties.rows[1][ties.rows[0].indexOf(u"AccessDigits"_s)], QStringLiteral("4"));
    EXPECT_EQ(ties.rows[1][ties.rows[0].indexOf(u"FaxGain"_s)], QStringLiteral("-52 dB"));
    const ParsedCsv pins = parseCsv(csvFileText(exportTableCsv(config, CsvTable::Pins)));
    // Padded to four digits, as 42 alone would hide that the code begins with zeros.
    EXPECT_EQ(pins.rows[3][pins.rows[0].indexOf(u"PinCode"_s)], QStringLiteral("0042"));
    EXPECT_EQ(pins.rows[3][pins.rows[0].indexOf(u"Features"_s)], QStringLiteral("ET"));
}

// The exported rows of `table` with one cell replaced.
QByteArray withCell(const Configuration& config, CsvTable table, int row, const QString& column, const QString& value)
{
    // Works on parsed cells and writes them out again, so a value may contain separators or quotes
    // without breaking the row. Row 0 is the header, so `row` is also the record's position in the
    // table.
    ParsedCsv parsed = parseCsv(csvFileText(exportTableCsv(config, table)));
    const qsizetype at = parsed.rows[0].indexOf(column);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_GE(at, 0) << column.toStdString();
    parsed.rows[std::size_t(row)][at] = value;
    return csvFileBytes(parsed.rows);
}

TEST(TableCsvTest, ImportReplacesTheRecordsItNames)
{
    Configuration config = fixtures::newConfiguration(2, 1);
    QByteArray csv = withCell(config, CsvTable::Extensions, 5, u"Name"_s, u"Engine room"_s);
    ParsedCsv parsed = parseCsv(csvFileText(csv));
    const QStringList header = parsed.rows[0];
    QStringList row = parsed.rows[5];
    row[header.indexOf(u"ExtNo"_s)] = u"120"_s;
    // Lower case on purpose, as is "pa access" below: names are matched without regard to case.
    row[header.indexOf(u"ClassOfService"_s)] = u"officer class"_s;
    row[header.indexOf(u"Features"_s)] = u"Extension Enabled; pa access; Rapid Ring"_s;
    row[header.indexOf(u"GroupType"_s)] = u"Hunt Group"_s;
    // The export separates members by spaces; a comma with a space is accepted as well.
    row[header.indexOf(u"GroupMembers"_s)] = u"101, 102"_s;
    // Only this record: the others are left out of the file.
    const QByteArray one = csvFileBytes({header, row});

    const CsvImportResult result = importTableCsv(config, CsvTable::Extensions, one);
    ASSERT_TRUE(result.ok) << result.describe().toStdString();
    EXPECT_EQ(result.recordsReplaced, 1);
    const ExtensionRecord& ext = config.Extensions[5];
    EXPECT_EQ(ext.Name.text(), QStringLiteral("Engine room"));
    EXPECT_EQ(ext.ExtNo, 120);
    EXPECT_EQ(ext.ClassOfService, ClassOfficer);
    EXPECT_EQ(ext.Features[FeaturePaAccess], FlagOn);
    EXPECT_EQ(ext.Features[FeatureRapidRing], FlagOn);
    // The cell is the complete list of features: one it does not name is switched off.
    EXPECT_EQ(ext.Features[FeatureNightBellAccess], FlagOff);
    EXPECT_EQ(ext.GroupType, GroupHunt);
    EXPECT_EQ(ext.GroupMembers[1], 101);
    EXPECT_EQ(ext.GroupMembers[2], 102);
    EXPECT_EQ(ext.GroupMembers[3], 0);
    EXPECT_EQ(config.Extensions[6], fixtures::newConfiguration(2, 1).Extensions[6]);
}

TEST(TableCsvTest, AFileWithABadRowIsRefusedWhole)
{
    const Configuration original = variedConfiguration();
    // Each case spoils one cell. The less obvious ones: the name has 17 characters, the pick-up
    // list has eight members, 40000 exceeds a std::int16_t, and the class name has characters that
    // Windows-1252 lacks. The number 2 in row 9 is valid in itself and clashes with row 2; the
    // later row is the one reported.
    const struct {
        CsvTable table;
        int row;
        const char* column;
        const char* value;
    } cases[] = {
        {CsvTable::Extensions, 3, "ExtNo", "500"},
        {CsvTable::Extensions, 3, "ExtNo", "12a"},
        {CsvTable::Extensions, 4, "Name", "Seventeen chars.."},
        {CsvTable::Extensions, 5, "ClassOfService", "Admiral Class"},
        {CsvTable::Extensions, 6, "PinId", "0"},
        {CsvTable::Extensions, 7, "GroupMembers", "101 99"},
        {CsvTable::Extensions, 7, "PickUpMembers", "101 102 103 104 105 106 107 108"},
        {CsvTable::Extensions, 8, "Features", "Extension Enabled; Teleport"},
        {CsvTable::Extensions, 9, "EquipmentNo", "17"},  // beyond the 16 used
        {CsvTable::Extensions, 9, "EquipmentNo", "2"},   // given twice
        {CsvTable::Extensions, 10, "ExchangeData2", "40000"},
        {CsvTable::TieLines, 2, "AccessDigits", "1"},
        {CsvTable::TieLines, 2, "DialType", "Pulse"},
        {CsvTable::TieLines, 3, "FaxExt", "99"},
        {CsvTable::PaLines, 2, "Enabled", "maybe"},
        {CsvTable::Pins, 100, "PinCode", "123"},
        {CsvTable::Pins, 101, "Features", "EX"},
        {CsvTable::Classes, 8, "Name", "日本"},
    };
    const QByteArray before = configurationBytes(original);
    for (const auto& c : cases) {
        // A valid change in an earlier row goes too.
        Configuration config = original;
        const QByteArray bad = withCell(config, c.table, c.row, QString::fromUtf8(c.column), QString::fromUtf8(c.value));
        ParsedCsv parsed = parseCsv(csvFileText(bad));
        // Column 1 must accept free text, as Name does. If this cell were invalid too, the import
        // would report row 2 and not the row under test.
        parsed.rows[1][1] = QStringLiteral("changed");
        const CsvImportResult result = importTableCsv(config, c.table, csvFileBytes(parsed.rows));
        EXPECT_FALSE(result.ok) << c.column << " " << c.value;
        EXPECT_EQ(result.row, c.row + 1) << c.column << " " << c.value;  // the header is row 1
        EXPECT_EQ(result.column, QString::fromLatin1(c.column)) << result.describe().toStdString();
        EXPECT_FALSE(result.reason.isEmpty());
        // Catches an import that applies the good rows before it meets the bad one.
        EXPECT_EQ(configurationBytes(config), before) << c.column << " " << c.value;
    }
}

TEST(TableCsvTest, MalformedFilesAreRefused)
{
    Configuration config = fixtures::newConfiguration(1, 1);
    const QByteArray before = configurationBytes(config);
    // In order: an empty file, a missing column, an unknown column, a row with too few cells, and
    // a quote that is never closed. Header faults are reported for row 1 with the column's name
    // where there is one. A row that cannot be split into the right cells has no column to name,
    // and the open quote is reported for the row it starts in.
    const struct {
        QByteArray csv;
        int row;
        const char* column;
    } cases[] = {
        {"", 1, ""},
        {"EquipmentNo,Name,Enabled,AccessDigits,ExchangeData1,ExchangeData2,ExchangeData3\r\n", 1, "LineData"},
        {"EquipmentNo,Name,Enabled,AccessDigits,ExchangeData1,ExchangeData2,ExchangeData3,LineData,Colour\r\n", 1,
         "Colour"},
        {"EquipmentNo,Name,Enabled,AccessDigits,ExchangeData1,ExchangeData2,ExchangeData3,LineData\r\n1,PA,Yes\r\n",
         2, ""},
        {"EquipmentNo,Name,Enabled,AccessDigits,ExchangeData1,ExchangeData2,ExchangeData3,LineData\r\n"
         "1,\"PA,Yes,1,0,0,0,0\r\n",
         2, ""},
    };
    for (const auto& c : cases) {
        const CsvImportResult result = importTableCsv(config, CsvTable::PaLines, c.csv);
        EXPECT_FALSE(result.ok) << c.csv.constData();
        EXPECT_EQ(result.row, c.row) << c.csv.constData();
        EXPECT_EQ(result.column, QString::fromLatin1(c.column)) << result.describe().toStdString();
    }
    // All cases share one configuration, so this single comparison covers every refused import.
    EXPECT_EQ(configurationBytes(config), before);
}

// Spreadsheet programs save in the system's code page or in UTF-8 with or
// without a byte order mark.
TEST(TableCsvTest, ReadsWindows1252AndUtf8)
{
    const Configuration original = fixtures::newConfiguration(1, 1);
    const QString name = QStringLiteral("Kök € ñ");
    // Decoded to text here so that the loop can encode the same content in each of the three ways.
    const QString text = csvFileText(withCell(original, CsvTable::PaLines, 1, u"Name"_s, name));
    // The name tells the encodings apart: in Windows-1252 its ö is the single byte F6, and F6
    // followed by k is not valid UTF-8.
    for (const QByteArray& bytes : {toWindows1252(text), text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8()}) {
        // A new copy each time, so the name can only come from this import and not from the one
        // before.
        Configuration config = original;
        const CsvImportResult result = importTableCsv(config, CsvTable::PaLines, bytes);
        ASSERT_TRUE(result.ok) << result.describe().toStdString();
        EXPECT_EQ(config.PaLines[1].Name.text(), name);
    }
}

// Spreadsheet programs set to a decimal comma save with semicolons; lists
// of names inside a field are quoted then.
TEST(TableCsvTest, ReadsSemicolonSeparatedFiles)
{
    const Configuration original = variedConfiguration();
    const ParsedCsv parsed = parseCsv(csvFileText(exportTableCsv(original, CsvTable::Extensions)));
    QString text;
    // Nothing is added between the rows, so csvRow has to supply each line end itself.
    for (const QStringList& row : parsed.rows)
        text += csvRow(row, QLatin1Char(';'));
    // The names in a feature list are separated by semicolons as well; without quotes the list
    // would fall apart into extra cells.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Extension Enabled; Night Bell Access\"")));
    Configuration config = original;
    const CsvImportResult result = importTableCsv(config, CsvTable::Extensions, text.toUtf8());
    ASSERT_TRUE(result.ok) << result.describe().toStdString();
    // The values no cell shows have to survive here too, just as with commas.
    EXPECT_EQ(configurationBytes(config), configurationBytes(original));
}

}  // namespace
}  // namespace keelwise
