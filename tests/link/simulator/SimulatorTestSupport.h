/*
 * Helpers shared by the simulator tests: a factory-state memory and the bytes of a reply without
 * its timing.
 */
#pragma once

#include "file/ProgramFolder.h"
#include "link/simulator/ExchangeSimulator.h"
#include "link/simulator/FactoryMemory.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace keelwise::simtest {

inline SimulatorMemory factory()
{
    QString error;
    const auto memory = factoryMemory(programFolder(), &error);
    // A failed load marks the test as failed but does not stop it; the caller gets a default
    // memory.
    EXPECT_TRUE(memory.has_value()) << error.toStdString();
    return memory.value_or(SimulatorMemory());
}

// Everything the pieces carry, pauses ignored.
inline QByteArray joined(const QList<SimulatorPiece>& pieces)
{
    QByteArray all;
    for (const SimulatorPiece& piece : pieces)
        all += piece.bytes;
    return all;
}

}  // namespace keelwise::simtest
