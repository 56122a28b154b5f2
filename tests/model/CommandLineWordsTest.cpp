#include "model/CommandLineWords.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(CommandLineWords, OnlyWholeSwitchWordsCountInAnyCase)
{
    struct Case {
        QStringList arguments;
        bool andFormat, faxGain;
    };
    const Case cases[] = {
        {{"faxgain", "andformat"}, true, true},
        {{"FAXGAINX"}, false, false},
        {{"FAX", "GAIN"}, false, false},
        {{"one", "AndFormat", "three"}, true, false},
        {{"ship.hcf  faxgain"}, false, true},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        ProgramSettings settings;
        settings.AndFormatSwitch = true;
        settings.FaxGainSwitch = true;
        readCommandLineWords(settings, c.arguments);
        EXPECT_EQ(settings.AndFormatSwitch, c.andFormat) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(settings.FaxGainSwitch, c.faxGain) << c.arguments.join(' ').toStdString();
    }
}
