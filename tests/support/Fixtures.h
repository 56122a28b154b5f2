#pragma once

#include "config/Configuration.h"
#include "config/NewConfiguration.h"
#include "config/ProgramFolder.h"
#include "config/ProgramSettings.h"

#include <gtest/gtest.h>

namespace keelwise::fixtures {

// A new configuration built from the shipped template, as the New command
// builds it.
inline Configuration newConfiguration(int slotCount = 4, int extDigits = 1)
{
    Configuration config;
    ProgramSettings settings;
    const FileResult result = buildNewConfiguration(config, settings, slotCount, extDigits, programFolder());
    EXPECT_TRUE(result.ok()) << result.message.text.toStdString();
    return config;
}

}  // namespace keelwise::fixtures
