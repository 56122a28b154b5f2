/*
 * Checks the words and captions made from coded record values, as used by windows, reports,
 * comparisons and CSV tables. Bit masks and flag arrays turn into lists with a fixed order, and
 * coded numbers turn into names or a fallback. One test sends a tie line through the CSV export
 * and parser and compares the result with the names used in comparisons, so that both keep the
 * same wording.
 */
#include "compare/FieldNames.h"
#include "csv/CsvFormat.h"
#include "csv/TableCsv.h"
#include "model/RecordTexts.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;

TEST(RecordTexts, AccessDigitsCountFromTheLinesFirstDigit)
{
    // Element n stands for the line's first digit plus n. Tie lines begin at 2, so elements 0, 3,
    // 7 and 8 give 2, 5, 9 and 10; PA lines begin at 1, so the first eight elements give 1, 4 and
    // 8.
    std::array<std::int16_t, 9> flags{};
    flags[0] = FlagOn;
    flags[3] = 1;  // a flag of 1 counts as on too
    flags[7] = FlagOn;
    flags[8] = FlagOn;
    EXPECT_EQ(accessDigits(flags, TieFirstAccessDigit), (QStringList{u"2"_s, u"5"_s, u"9"_s, u"10"_s}));
    EXPECT_EQ(accessDigits(std::span(flags).first(8), PaFirstAccessDigit), (QStringList{u"1"_s, u"4"_s, u"8"_s}));
    EXPECT_TRUE(accessDigits(std::array<std::int16_t, 8>{}, 1).isEmpty());

    QStringList tie;
    QStringList pa;
    // There are eight boxes for either kind of line, so the ninth tie element, digit 10, has no
    // caption here. PA element 4 carries the special caption "5 (0)" where plain counting would
    // give "5".
    for (int element = 0; element < AccessDigitBoxCount; ++element) {
        tie << tieAccessCaption(element);
        pa << paAccessCaption(element);
    }
    EXPECT_EQ(tie, (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
    EXPECT_EQ(pa, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5 (0)"_s, u"6"_s, u"7"_s, u"8"_s}));
}

TEST(RecordTexts, PinAccessBitsInLettersAndReportWords)
{
    // The two texts list the same bits in opposite order: letters run E, P, T and report words run
    // Tie, PA, Engineer. Changing one order must not change the other.
    const struct {
        std::int16_t features;
        const char* letters;
        const char* report;
    } cases[] = {
        {0, "", ""},
        {PinAccessEngineer, "E", "Engineer"},
        {PinAccessTie | PinAccessEngineer, "ET", "Tie, Engineer"},
        {7, "EPT", "Tie, PA, Engineer"},
        {std::int16_t(8 | PinAccessPa), "P", "PA"},  // other bits have no word
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pinAccessLetters(c.features), QLatin1String(c.letters)) << c.features;
        EXPECT_EQ(pinAccessReportText(c.features), QLatin1String(c.report)) << c.features;
    }
    EXPECT_EQ(pinAccessBitOf(QLatin1Char('E')), PinAccessEngineer);
    EXPECT_EQ(pinAccessBitOf(QLatin1Char('P')), PinAccessPa);
    EXPECT_EQ(pinAccessBitOf(QLatin1Char('T')), PinAccessTie);
    // This look-up takes capitals only; raising the case is the job of pinAccessKey.
    EXPECT_EQ(pinAccessBitOf(QLatin1Char('t')), std::nullopt);
    EXPECT_EQ(pinAccessBitOf(QLatin1Char('X')), std::nullopt);
}

TEST(RecordTexts, LoggingLineOfTheReport)
{
    // The words follow a fixed order whatever bits are set. The AND format is a suffix with its
    // own leading blank, not a list entry, so it gets no comma and appears even when no call type
    // is logged.
    EXPECT_EQ(loggingReportText(LoggingInternal | LoggingIncoming | LoggingOutgoing | LoggingAndFormat),
              QStringLiteral("Internal, Incoming, Outgoing (AND format)"));
    EXPECT_EQ(loggingReportText(LoggingOutgoing | LoggingIncoming), QStringLiteral("Incoming, Outgoing"));
    EXPECT_EQ(loggingReportText(LoggingAndFormat), QStringLiteral(" (AND format)"));
    EXPECT_EQ(loggingReportText(0), QString());
}

TEST(RecordTexts, ComparisonsAndCsvTablesNameTheTieFeaturesAlike)
{
    Configuration config = fixtures::newConfiguration();
    TieLineRecord& tie = config.TieLines[1];
    for (int f = 0; f < TieFeatureCount; ++f)
        tie.Features[std::size_t(f)] = FlagOn;
    const ParsedCsv csv = parseCsv(csvFileText(exportTableCsv(config, CsvTable::TieLines)));
    const QString cell = csv.rows.at(1).at(csv.rows.front().indexOf(QStringLiteral("Features")));

    QStringList compared;
    for (int f = 0; f < TieFeatureCount; ++f)
        compared << readableFieldName(RecordKind::TieLine, QStringLiteral("Features"), f);
    EXPECT_EQ(compared, (QStringList{u"N. Bell Ext 1"_s, u"N. Bell Ext 2"_s, u"Fax Active"_s, u"Direct Dial In"_s,
                                     u"Enabled"_s}));
    EXPECT_EQ(cell, compared.join(QStringLiteral("; ")));
    // The element index counts from 0 and the name shows the digit: PA element 4 is digit 5 with
    // its special caption, and tie element 7 is 7 + 2 = 9.
    EXPECT_EQ(readableFieldName(RecordKind::PaLine, QStringLiteral("AccessDigits"), 4),
              QStringLiteral("Access Digit 5 (0)"));
    EXPECT_EQ(readableFieldName(RecordKind::TieLine, QStringLiteral("AccessDigits"), 7),
              QStringLiteral("Access Digit 9"));
}

TEST(RecordTexts, CodedValuesHaveTheirWordsAndOthersNone)
{
    // The names for lists and options are optional, so an unknown code can be told from a known
    // one. The report texts must always print something or nothing: an unknown grouping gives an
    // empty text and an unknown dial type gives "UnKnown".
    struct Case {
        int value;
        std::optional<QString> groupKind;
        QString grouping;
        std::optional<QString> dialType;
        QString dialReport;
    };
    const Case cases[] = {
        {0, QStringLiteral("<none>"), QStringLiteral("None"), QStringLiteral("DTMF Dial"), QStringLiteral("DTMF")},
        {1, QStringLiteral("Hunt Group"), QStringLiteral("Hunt"), QStringLiteral("LD Dial"),
         QStringLiteral("Loop Disconnect (LD)")},
        {2, QStringLiteral("Multiple Call Forward"), QStringLiteral("MCF"), QStringLiteral("Auto Detect"),
         QStringLiteral("Auto Detect")},
        {3, std::nullopt, QString(), std::nullopt, QStringLiteral("UnKnown")},
        {-1, std::nullopt, QString(), std::nullopt, QStringLiteral("UnKnown")},
        {32767, std::nullopt, QString(), std::nullopt, QStringLiteral("UnKnown")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(groupKindListName(c.value), c.groupKind) << c.value;
        EXPECT_EQ(groupKindReportText(std::int16_t(c.value)), c.grouping) << c.value;
        EXPECT_EQ(dialTypeOptionName(c.value), c.dialType) << c.value;
        EXPECT_EQ(dialTypeReportText(std::int16_t(c.value)), c.dialReport) << c.value;
    }
}

TEST(RecordTexts, FaxGainStepsOnlyInsideTheList)
{
    // The stored value is an index into a list of 16 gains, not a level in dB, so 15 is the last
    // one with a name.
    EXPECT_EQ(faxGainName(0), QStringLiteral("-22 dB"));
    EXPECT_EQ(faxGainName(15), QStringLiteral("-52 dB"));
    EXPECT_EQ(faxGainName(16), std::nullopt);
    EXPECT_EQ(faxGainName(-1), std::nullopt);
}
