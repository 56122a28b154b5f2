#pragma once

#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"
#include "model/Configuration.h"
#include "model/ProgramSettings.h"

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
