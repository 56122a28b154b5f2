#pragma once

// A small configuration to program, saved as ship.hcf in a temporary
// folder, and simulator memory files that hold a configuration as if it
// had been programmed. Shared by the tests of programming with backup and
// read-back.
#include "file/ConfigFile.h"
#include "link/simulator/SimulatorMemory.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace keelwise::fixtures {

class ShipToProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        config = newConfiguration(4, 1);
        config.Extensions[2].Name.setText(QStringLiteral("Galley"));
        config.Pins[3].PinCode = 2468;
        config.Pins[3].Enabled = FlagOn;
        ASSERT_TRUE(WriteConfigurationFile(config, configPath()).ok());
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString configPath() const { return path("ship.hcf"); }

    // Simulator memory holding `memoryConfig` as if it had been programmed,
    // with `patch` written over it.
    QString memoryFile(const Configuration& memoryConfig, int section = 0, int address = 0, QByteArray patch = {})
    {
        SimulatorMemory memory = SimulatorMemory::fromConfiguration(memoryConfig);
        if (!patch.isEmpty()) {
            EXPECT_TRUE(memory.write(section, address, patch));
        }
        const QString file = path("memory.txt");
        EXPECT_EQ(memory.save(file), QString());
        return file;
    }

    QTemporaryDir dir;
    Configuration config;
};

}  // namespace keelwise::fixtures
