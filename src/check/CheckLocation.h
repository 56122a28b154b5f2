#pragma once

#include <vector>

namespace keelwise {

// The record a line of the error list names, so that a window can bring up
// the editor at it.
struct CheckLocation {
    enum class Section { None, Extension, TieLine, PaLine, Pin, System };

    Section section = Section::None;
    int number = 0;  // equipment number, or PIN ID; 0 with Section::None

    static CheckLocation extension(int equipmentNumber) { return {Section::Extension, equipmentNumber}; }
    static CheckLocation tieLine(int equipmentNumber) { return {Section::TieLine, equipmentNumber}; }

    bool isNone() const { return section == Section::None; }
    friend bool operator==(const CheckLocation&, const CheckLocation&) = default;
};

// One entry per line of the error list text.
using CheckLocations = std::vector<CheckLocation>;

}  // namespace keelwise
