#pragma once

// A property a fuzz target asserts: when it breaks, the input is a finding,
// so the run stops there and libFuzzer keeps the input.
#include "model/BuiltinTables.h"
#include "model/Configuration.h"
#include "model/ProgramSettings.h"

#include <cstdio>
#include <cstdlib>

namespace keelwise::fuzz {

inline void require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", property);
        std::abort();
    }
}

// The built-in tables a reader or a run starts from, made once.
inline const Configuration& builtInConfiguration()
{
    static const Configuration config = [] {
        Configuration c;
        ProgramSettings settings;
        InitTables(c, settings);
        return c;
    }();
    return config;
}

// Every table element, used or not, and the flags.
inline bool sameEverywhere(const Configuration& a, const Configuration& b)
{
    return a.System == b.System && a.Extensions == b.Extensions && a.TieLines == b.TieLines &&
        a.PaLines == b.PaLines && a.Pins == b.Pins && a.Classes == b.Classes && a.LastClass == b.LastClass &&
        a.DocumentChanged == b.DocumentChanged;
}

}  // namespace keelwise::fuzz
