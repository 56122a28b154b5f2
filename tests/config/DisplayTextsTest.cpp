/*
 * Checks the words for coded group kinds, dial types and fax gains, in lists and in reports. The
 * list functions return an optional, which is empty for a value without a word. The report
 * functions return a plain string and so have fallbacks of their own: nothing for a grouping,
 * "UnKnown" for a dial type.
 */
#include "config/RecordTexts.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(DisplayTexts, CodedValuesHaveTheirWordsAndOthersNone)
{
    struct Case {
        int value;
        std::optional<QString> groupKind;
        QString grouping;
        std::optional<QString> dialType;
        QString dialReport;
    };
    // Values 0 to 2 have words. 3 is the first past them, -1 lies below, and 32767 is the largest
    // std::int16_t, so the casts in the loop alter no value.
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

TEST(DisplayTexts, FaxGainStepsOnlyInsideTheList)
{
    EXPECT_EQ(faxGainName(0), QStringLiteral("-22 dB"));
    EXPECT_EQ(faxGainName(15), QStringLiteral("-52 dB"));
    // The 16 steps have the indexes 0 to 15, so 16 is the first without a name.
    EXPECT_EQ(faxGainName(16), std::nullopt);
    EXPECT_EQ(faxGainName(-1), std::nullopt);
}
