/*
 * Checks that two program settings are switched by words on the command line, compared whole and
 * in any case. An argument is itself split at blanks, so "ship.hcf  faxgain" contains the switch,
 * while "FAX" and "GAIN" are not joined.
 */
#include "model/CommandLineWords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;

TEST(CommandLineWords, OnlyWholeSwitchWordsCountInAnyCase)
{
    struct Case {
        QStringList arguments;
        bool andFormat, faxGain;
    };
    const Case cases[] = {
        {{u"faxgain"_s, u"andformat"_s}, true, true},
        {{u"FAXGAINX"_s}, false, false},
        {{u"FAX"_s, u"GAIN"_s}, false, false},
        {{u"one"_s, u"AndFormat"_s, u"three"_s}, true, false},
        {{u"ship.hcf  faxgain"_s}, false, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        // Both switches start on, so an expected false proves that a missing word clears the
        // setting.
        ProgramSettings settings;
        settings.AndFormatSwitch = true;
        settings.FaxGainSwitch = true;
        readCommandLineWords(settings, c.arguments);
        EXPECT_EQ(settings.AndFormatSwitch, c.andFormat) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(settings.FaxGainSwitch, c.faxGain) << c.arguments.join(u' ').toStdString();
    }
}
