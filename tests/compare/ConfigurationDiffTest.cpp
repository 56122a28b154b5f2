/*
 * Checks how two configurations are compared and how the result is shown as text lines, as JSON
 * and under readable field names. The comparison tests mostly start from a fixture configuration,
 * copy it and change one or both sides before handing the pair to compareConfigurations. That
 * gives a list of differing records, each with its differing fields or a note that it is used on
 * one side alone. The list is then checked directly or passed on to diffLines or diffToJson.
 * Position matters in several checks: the system record comes first, and PINs come after
 * extensions and tie lines.
 */
#include "compare/ConfigurationDiff.h"
#include "compare/DiffJson.h"
#include "compare/DiffText.h"
#include "compare/FieldNames.h"
#include "support/Fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

TEST(ConfigurationDiffTest, IdenticalConfigurationsHaveNoDifferences)
{
    // Three slots give 3 x 8 = 24 extensions, 3 x 2 = 6 tie lines and 3 PA lines, so 296 records
    // are compared in total. The count shows that an empty result comes from comparing the records
    // and not from skipping them.
    const Configuration config = fixtures::newConfiguration(3, 1);
    const ConfigurationDiff diff = compareConfigurations(config, config);
    EXPECT_TRUE(diff.same());
    // System, 24 extensions, 6 tie lines, 3 PA lines, 255 PINs, 7 classes.
    EXPECT_EQ(diff.recordsCompared, 1 + 24 + 6 + 3 + 255 + 7);
    // Equal configurations give no lines at all, not even a heading with the two names.
    EXPECT_TRUE(diffLines(diff, u"a"_s, u"b"_s).isEmpty());
}

// One change in each kind of record: exactly that record and field, with
// both values, texts without their padding.
TEST(ConfigurationDiffTest, OneDifferencePerRecordKind)
{
    // The change is applied to side b alone, so a is the value in the base and b the one just set.
    // Flags are expected as the stored number, -1 for FlagOn, and an element of an array is named
    // with its index, as in GroupMembers(3).
    const struct {
        const char* label;
        std::function<void(Configuration&)> change;
        const char* field;
        QVariant a;
        QVariant b;
    } cases[] = {
        {"system", [](Configuration& c) { c.System.ShipName.setText(u"Nordlys"_s); }, "ShipName",
         QStringLiteral("Aurora"), QStringLiteral("Nordlys")},
        {"extension 5", [](Configuration& c) { c.Extensions[5].Name.setText(u"Galley"_s); }, "Name", QString(),
         QStringLiteral("Galley")},
        {"extension 2", [](Configuration& c) { c.Extensions[2].GroupMembers[3] = 104; }, "GroupMembers(3)", 0, 104},
        {"tie line 6", [](Configuration& c) { c.TieLines[6].FaxGain = 3; }, "FaxGain", 7, 3},
        {"PA line 3", [](Configuration& c) { c.PaLines[3].AccessDigits[4] = FlagOn; }, "AccessDigits(4)", 0, -1},
        {"PIN ID 255", [](Configuration& c) { c.Pins[255].PinCode = 4321; }, "PinCode", 0, 4321},
        {"class 6", [](Configuration& c) { c.Classes[6].Features[9] = FlagOn; }, "Features(9)", 0, -1},
    };
    Configuration base = fixtures::newConfiguration(3, 1);
    // Gives the ship name a known value on side a, which the first case expects to get back
    // without padding.
    base.System.ShipName.setText(QStringLiteral("Aurora"));
    base.Pins[255].Enabled = FlagOn;  // an inactive PIN's code means nothing
    for (const auto& c : cases) {
        // A fresh copy for each case keeps earlier changes from adding further records to the
        // result.
        Configuration changed = base;
        c.change(changed);
        const ConfigurationDiff diff = compareConfigurations(base, changed);
        // An ASSERT, because front() on an empty list is undefined. The exact count also shows
        // that one change is not reported in other records.
        ASSERT_EQ(diff.records.size(), 1u) << c.label;
        const RecordDifference& record = diff.records.front();
        EXPECT_EQ(record.label(), QString::fromLatin1(c.label));
        ASSERT_EQ(record.fields.size(), 1u) << c.label;
        EXPECT_EQ(record.fields[0].field, QString::fromLatin1(c.field));
        EXPECT_EQ(record.fields[0].a, c.a) << c.label;
        EXPECT_EQ(record.fields[0].b, c.b) << c.label;
    }
}

TEST(ConfigurationDiffTest, StoredTextsThatShowAlikeStillDiffer)
{
    const Configuration a = fixtures::newConfiguration(1, 1);
    Configuration b = a;
    // Byte 15 belongs to the blank padding, so the name still reads as empty on both sides. The
    // comparison has to look at the stored bytes, or this difference would be lost.
    b.Extensions[1].Name.bytes()[15] = '\0';  // blank padding replaced
    const ConfigurationDiff diff = compareConfigurations(a, b);
    ASSERT_EQ(diff.records.size(), 1u);
    EXPECT_EQ(diff.records[0].fields[0].field, QStringLiteral("Name"));
}

TEST(ConfigurationDiffTest, RecordsUsedOnOneSideOnly)
{
    const Configuration a = fixtures::newConfiguration(1, 1);
    Configuration b = a;
    // Going from one slot to two brings eight more extensions, two more tie lines and one more PA
    // line into use on side b.
    b.setSlotCount(2);
    ClassOfServiceRecord cls;
    cls.Name.setText(QStringLiteral("Pilot"));
    // Seven classes are there already, numbered from 0, so the appended one becomes class 7.
    ASSERT_TRUE(b.appendClass(cls));

    const ConfigurationDiff diff = compareConfigurations(a, b);
    // The system (SlotCount), extensions 9..16, tie lines 3..4, PA line 2,
    // class 7.
    ASSERT_EQ(diff.records.size(), 1u + 8 + 2 + 1 + 1);
    // The system record exists on both sides, so it is reported through its changed field and not
    // as present on one side. The loop below starts at 1 for that reason and covers the other 12
    // of the 13 records.
    EXPECT_EQ(diff.records[0].fields[0].field, QStringLiteral("SlotCount"));
    for (std::size_t i = 1; i < diff.records.size(); ++i)
        EXPECT_EQ(diff.records[i].presence, RecordDifference::Presence::OnlyInB) << diff.records[i].label().toStdString();
    EXPECT_EQ(diff.records.back().label(), QStringLiteral("class 7"));

    // The text uses the names passed in for the two sides, and the caption "System Size" in place
    // of the field name SlotCount. A record found on one side gets a single line without its
    // fields.
    const QStringList lines = diffLines(diff, u"A.HCF"_s, u"B.HCF"_s);
    EXPECT_TRUE(lines.contains(QStringLiteral("  System Size: A.HCF 1, B.HCF 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("extension 9: only in B.HCF")));
}

TEST(ConfigurationDiffTest, JsonCarriesTheSameDifferences)
{
    const Configuration a = fixtures::newConfiguration(1, 1);
    Configuration b = a;
    // The quotation marks in the name check that the text is escaped on writing and comes back
    // unchanged on reading.
    b.Pins[7].Name.setText(QStringLiteral("Bosun \"Jo\""));
    b.Pins[7].Enabled = FlagOn;
    // Sets the count alone, without setSlotCount. That is enough for the records of the second
    // slot to count as used on side b, which the last check of this test relies on.
    b.System.SlotCount = 2;

    const QJsonObject json = diffToJson(compareConfigurations(a, b), u"A.HCF"_s, u"B.HCF"_s);
    // Through text and back, as a reader of the output gets it.
    const QJsonObject read = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    EXPECT_FALSE(read[u"same"_s].toBool());
    EXPECT_EQ(read[u"b"_s].toString(), QStringLiteral("B.HCF"));
    const QJsonArray records = read[u"differences"_s].toArray();
    // Guards the access to the first two records and the last one below.
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[0].toObject()[u"record"_s].toString(), QStringLiteral("system"));
    // No class differs here, so the changed PIN is the last record in the list.
    const QJsonObject pin = records.last().toObject();
    EXPECT_EQ(pin[u"record"_s].toString(), QStringLiteral("PIN ID 7"));
    EXPECT_EQ(pin[u"index"_s].toInt(), 7);
    // Name, the code (which an inactive PIN does not have) and the flag.
    const QJsonArray fields = pin[u"fields"_s].toArray();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].toObject()[u"field"_s].toString(), QStringLiteral("Name"));
    EXPECT_EQ(fields[0].toObject()[u"a"_s].toString(), QString());
    EXPECT_EQ(fields[0].toObject()[u"b"_s].toString(), QStringLiteral("Bosun \"Jo\""));
    // The stored code was never touched. It is reported because the PIN is inactive on side a,
    // where it has no code, and active on side b, where it has one.
    EXPECT_EQ(fields[1].toObject()[u"field"_s].toString(), QStringLiteral("PinCode"));
    EXPECT_EQ(fields[2].toObject()[u"field"_s].toString(), QStringLiteral("Enabled"));
    // The JSON carries both names of a field: "field" is the one used in the record, and "name" is
    // the caption.
    EXPECT_EQ(fields[2].toObject()[u"name"_s].toString(), QStringLiteral("Active"));
    // The value stays the stored number, -1 for FlagOn, while the text lines would say "on".
    EXPECT_EQ(fields[2].toObject()[u"b"_s].toInt(), -1);
    EXPECT_EQ(records[1].toObject()[u"onlyIn"_s].toString(), QStringLiteral("b"));
}

// Values stored apart that mean the same are no difference: a flag is on
// or off (-1 from the editors, 1 or a bit's value from the exchange), an
// inactive PIN has no code. Kept elements and bit sets stay numbers.
TEST(ConfigurationDiffTest, FieldsCompareByWhatTheyMean)
{
    // Each case sets both sides, since what matters is the pair of stored values. The cases with
    // nullptr store different numbers with one meaning and must give no difference; the others
    // must give exactly the named field.
    const struct {
        const char* what;
        std::function<void(Configuration&, Configuration&)> set;
        const char* differing;  // the field that differs, or nullptr
    } cases[] = {
        {"extension flag", [](Configuration& a, Configuration& b) {
             a.Extensions[1].Features[0] = FlagOn;
             b.Extensions[1].Features[0] = 1;
         },
         nullptr},
        {"pick-up flag", [](Configuration& a, Configuration& b) {
             a.Extensions[2].PickUpEnabled = FlagOn;
             b.Extensions[2].PickUpEnabled = 1;
         },
         nullptr},
        {"tie flag", [](Configuration& a, Configuration& b) {
             a.TieLines[1].Features[TieEnabled] = FlagOn;
             b.TieLines[1].Features[TieEnabled] = 1;
         },
         nullptr},
        {"tie access digit", [](Configuration& a, Configuration& b) {
             a.TieLines[2].AccessDigits[3] = FlagOn;
             // 8 is 1 << 3, the bit belonging to element 3. As a flag it means on, just like the
             // -1 on the other side.
             b.TieLines[2].AccessDigits[3] = 8;
         },
         nullptr},
        {"PA flags", [](Configuration& a, Configuration& b) {
             a.PaLines[1].Enabled = FlagOn;
             b.PaLines[1].Enabled = 1;
             a.PaLines[1].AccessDigits[4] = FlagOn;
             // The same for element 4, whose bit is 1 << 4 = 16.
             b.PaLines[1].AccessDigits[4] = 16;
         },
         nullptr},
        {"class flag", [](Configuration& a, Configuration& b) {
             a.Classes[6].Features[9] = FlagOn;
             b.Classes[6].Features[9] = 1;
         },
         nullptr},
        {"PIN flag", [](Configuration& a, Configuration& b) {
             a.Pins[5].Enabled = FlagOn;
             b.Pins[5].Enabled = 1;
         },
         nullptr},
        {"inactive PIN codes", [](Configuration& a, Configuration& b) {
             a.Pins[6].PinCode = 0;
             b.Pins[6].PinCode = 12221;
             // With both PINs inactive, 0 and 12221 both mean that there is no code. If either
             // were active, the field would be reported.
             a.Pins[6].Enabled = b.Pins[6].Enabled = FlagOff;
         },
         nullptr},
        {"kept extension element", [](Configuration& a, Configuration& b) {
             // Element 12 is not treated as a flag, so -1 and 1 are two different numbers here,
             // although the same pair counts as equal for element 0 above.
             a.Extensions[1].Features[12] = FlagOn;
             b.Extensions[1].Features[12] = 1;
         },
         "Features(12)"},
        {"kept tie access element", [](Configuration& a, Configuration& b) {
             // Likewise for access element 8 of a tie line, in contrast to element 3.
             a.TieLines[1].AccessDigits[8] = FlagOn;
             b.TieLines[1].AccessDigits[8] = 1;
         },
         "AccessDigits(8)"},
        {"logging bits", [](Configuration& a, Configuration& b) {
             // A set of bits is compared as a number, because reading it as on or off would hide
             // which kinds of logging are chosen.
             a.System.LoggingFlags = LoggingAndFormat;
             b.System.LoggingFlags = LoggingInternal;
         },
         "LoggingFlags"},
        {"active PIN codes", [](Configuration& a, Configuration& b) {
             a.Pins[7].PinCode = 1234;
             b.Pins[7].PinCode = 4321;
             // The two flags are stored differently but both mean active. The codes therefore
             // count, and PinCode must be the single field reported, without Enabled.
             a.Pins[7].Enabled = FlagOn;
             b.Pins[7].Enabled = 1;
         },
         "PinCode"},
    };
    for (const auto& c : cases) {
        Configuration a = fixtures::newConfiguration(2, 1);
        Configuration b = a;
        c.set(a, b);
        const ConfigurationDiff diff = compareConfigurations(a, b);
        // Equal meaning leaves no records, so the case ends here before the checks below index
        // into the list.
        if (!c.differing) {
            EXPECT_TRUE(diff.same()) << c.what;
            continue;
        }
        // Exactly one record with one field is allowed, so a second difference caused by the other
        // values set in the case would be noticed.
        ASSERT_EQ(diff.records.size(), 1u) << c.what;
        ASSERT_EQ(diff.records[0].fields.size(), 1u) << c.what;
        EXPECT_EQ(diff.records[0].fields[0].field, QString::fromLatin1(c.differing)) << c.what;
    }
}

TEST(ConfigurationDiffTest, TheLinesShowMeaningsAndTheWindowsCaptions)
{
    Configuration a = fixtures::newConfiguration(1, 1);
    a.Extensions[3].Features[FeatureIntrusionAllowed] = FlagOn;
    // Stored as 987 but expected in the lines as 0987, filled up to four digits.
    a.Pins[2].PinCode = 987;
    a.Pins[2].Enabled = FlagOn;
    a.TieLines[2].FaxGain = 3;
    // The copy is taken after these values are set, so the two sides differ just in what is
    // changed below.
    Configuration b = a;
    b.Extensions[3].Features[FeatureIntrusionAllowed] = FlagOff;
    b.Pins[2].PinCode = 12221;
    // Switching the PIN off makes its line read "inactive", and the new code 12221 must not
    // appear.
    b.Pins[2].Enabled = FlagOff;
    b.TieLines[2].FaxGain = 9;
    // The whole list is compared, which fixes the order too: extension, tie line and PIN, and
    // within the PIN its code before the Active flag.
    EXPECT_EQ(diffLines(compareConfigurations(a, b), u"A"_s, u"B"_s),
              QStringList({u"extension 3"_s, u"  Intrusion Allowed: A on, B off"_s, u"tie line 2"_s,
                           u"  Fax Gain: A 3, B 9"_s, u"PIN ID 2"_s, u"  PIN: A 0987, B inactive"_s,
                           u"  Active: A on, B off"_s}));
}

TEST(ConfigurationDiffTest, FieldsAreNamedAsTheWindowsCaptionThem)
{
    // An element of -1 stands for a field that is not addressed by index. The record kind is part
    // of the lookup because the same field has other captions elsewhere: Features is "Fax Active"
    // for element 2 of a tie line but "Access" for a PIN. Elements without a caption, such as 12
    // of an extension's Features or 8 of its GroupMembers, fall back to the field name with the
    // index.
    const struct {
        RecordKind kind;
        const char* field;
        int element;
        const char* name;
    } cases[] = {
        {RecordKind::System, "SlotCount", -1, "System Size"},
        {RecordKind::System, "LoggingFlags", -1, "Logging"},
        {RecordKind::System, "MaxExtNo", -1, "MaxExtNo"},  // no window shows it
        {RecordKind::Extension, "ExtNo", -1, "Ext No"},
        {RecordKind::Extension, "Features", 0, "Extension Enabled"},
        {RecordKind::Extension, "Features", 12, "Features(12)"},
        {RecordKind::Extension, "PickUpEnabled", -1, "PickUp Group"},
        {RecordKind::Extension, "GroupMembers", 3, "Group member 3"},
        {RecordKind::Extension, "GroupMembers", 8, "GroupMembers(8)"},
        {RecordKind::Extension, "ExchangeData1", -1, "ExchangeData1"},
        {RecordKind::TieLine, "IncomingExt2", -1, "Ext 2"},
        {RecordKind::TieLine, "Features", 2, "Fax Active"},
        {RecordKind::TieLine, "AccessDigits", 0, "Access Digit 2"},
        {RecordKind::TieLine, "FaxGain", -1, "Fax Gain"},
        {RecordKind::PaLine, "AccessDigits", 4, "Access Digit 5 (0)"},
        {RecordKind::Pin, "Features", -1, "Access"},
        {RecordKind::Pin, "Enabled", -1, "Active"},
        {RecordKind::Class, "Features", 10, "Recall Access"},
    };
    for (const auto& c : cases) {
        // The index counts from 0 and need not match the digit in the caption: element 0 of a tie
        // line's access digits is "Access Digit 2", and element 4 of a PA line's is "Access Digit
        // 5 (0)".
        EXPECT_EQ(readableFieldName(c.kind, QString::fromLatin1(c.field), c.element), QString::fromLatin1(c.name))
            << c.field << " " << c.element;
    }
}

}  // namespace
}  // namespace keelwise
