// PIN codes hidden from what is printed of a difference.
#include "compare/ConfigurationDiff.h"
#include "compare/DiffJson.h"
#include "compare/DiffText.h"
#include "compare/PinMasking.h"
#include "support/Fixtures.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

const FieldDifference* fieldOf(const ConfigurationDiff& diff, const QString& field)
{
    for (const RecordDifference& record : diff.records) {
        for (const FieldDifference& difference : record.fields) {
            if (difference.field == field)
                return &difference;
        }
    }
    return nullptr;
}

// No digit of the two codes anywhere in `text`.
void expectNoCodeDigit(const QString& text)
{
    EXPECT_FALSE(text.contains(QRegularExpression(u"[034-9]"_s))) << text.toStdString();
}

// PIN ID 12, whose label has only the digits 1 and 2, changes its code from
// 3456 to 7890 and its name.
TEST(PinMasking, CodesAreMaskedAndTheNameIsNot)
{
    Configuration a = fixtures::newConfiguration(1, 1);
    a.Pins[12].Enabled = FlagOn;
    a.Pins[12].PinCode = 3456;
    a.Pins[12].Name.setText(u"Bosun"_s);
    Configuration b = a;
    b.Pins[12].PinCode = 7890;
    b.Pins[12].Name.setText(u"Chief"_s);
    const ConfigurationDiff diff = compareConfigurations(a, b);
    ASSERT_NE(fieldOf(diff, u"PinCode"_s), nullptr);
    ASSERT_EQ(fieldOf(diff, u"PinCode"_s)->shownB, u"7890"_s);  // the codes are there before masking

    const ConfigurationDiff masked = maskedPinCodes(diff);
    ASSERT_EQ(masked.records.size(), 1u);
    EXPECT_EQ(masked.records[0].label(), u"PIN ID 12"_s);
    EXPECT_EQ(masked.recordsCompared, diff.recordsCompared);
    const FieldDifference* code = fieldOf(masked, u"PinCode"_s);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->name, u"PIN"_s);
    EXPECT_EQ(code->shownA, u"****"_s);
    EXPECT_EQ(code->shownB, u"****"_s);
    EXPECT_EQ(code->a, QVariant(u"****"_s));
    EXPECT_EQ(code->b, QVariant(u"****"_s));
    const FieldDifference* name = fieldOf(masked, u"Name"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->a, QVariant(u"Bosun"_s));
    EXPECT_EQ(name->b, QVariant(u"Chief"_s));
    EXPECT_EQ(name->shownA, u"\"Bosun\""_s);
    EXPECT_EQ(name->shownB, u"\"Chief\""_s);

    const QString text = diffLines(masked, u"A.HCF"_s, u"B.HCF"_s).join(u'\n');
    EXPECT_TRUE(text.contains(u"PIN: A.HCF ****, B.HCF ****"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Name: A.HCF \"Bosun\", B.HCF \"Chief\""_s)) << text.toStdString();
    expectNoCodeDigit(QString(text).remove(u"PIN ID 12"_s));
    // The stored values too: the JSON form prints them.
    const QByteArray json = QJsonDocument(diffToJson(masked, u"A.HCF"_s, u"B.HCF"_s)).toJson();
    EXPECT_FALSE(json.contains("3456") || json.contains("7890")) << json.toStdString();
}

// A PIN switched on shows "inactive" on the side where it has no code: the
// word gives no code away and stays; the code it gets is masked, and so is
// the code an inactive record still stores.
TEST(PinMasking, AnInactiveCodeKeepsItsWord)
{
    Configuration a = fixtures::newConfiguration(1, 1);
    a.Pins[12].PinCode = 3456;  // kept by the file, meaning nothing
    Configuration b = a;
    b.Pins[12].Enabled = FlagOn;
    b.Pins[12].PinCode = 7890;
    const ConfigurationDiff masked = maskedPinCodes(compareConfigurations(a, b));
    const FieldDifference* code = fieldOf(masked, u"PinCode"_s);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->shownA, u"inactive"_s);
    EXPECT_EQ(code->shownB, u"****"_s);
    EXPECT_EQ(code->a, QVariant(u"****"_s));
    EXPECT_EQ(code->b, QVariant(u"****"_s));
    const FieldDifference* active = fieldOf(masked, u"Enabled"_s);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->shownB, u"on"_s);
}

}  // namespace
}  // namespace keelwise
