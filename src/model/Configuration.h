#pragma once

#include "model/Records.h"

#include <array>
#include <cstdint>

namespace keelwise {

// The one exchange configuration being edited. The tables are sized for the
// largest system; a smaller one uses their first part. Index 0 of the
// extension, tie-line and PA-line tables and indexes 0 and 256 of Pins exist
// but are never shown or stored.
struct Configuration {
    static constexpr int MaxSlots = 4;
    static constexpr int MaxExtensions = 32;
    static constexpr int MaxTieLines = 8;
    static constexpr int MaxPaLines = 4;
    static constexpr int PinCount = 255;         // Pins 1..255 are used
    static constexpr int MaxClassIndex = 26;     // Classes 0..26
    static constexpr int BuiltinLastClass = 6;

    SystemRecord System;
    std::array<ExtensionRecord, MaxExtensions + 1> Extensions{};
    std::array<TieLineRecord, MaxTieLines + 1> TieLines{};
    std::array<PaLineRecord, MaxPaLines + 1> PaLines{};
    std::array<PinRecord, PinCount + 2> Pins{};
    std::array<ClassOfServiceRecord, MaxClassIndex + 1> Classes{};
    std::int16_t LastClass = 0;
    bool DocumentChanged = false;

    // Slots in use, held to the table sizes so that a damaged SlotCount can
    // never index past a table.
    int usedSlots() const;
    int extensionCount() const { return 8 * usedSlots(); }
    int tieLineCount() const { return 2 * usedSlots(); }
    int paLineCount() const { return usedSlots(); }
    // Classes in use, 0..LastClass, held to the table size likewise.
    int classCount() const;

    // Checked look-ups for values stored in records (read from a file or
    // received from the exchange, so of any value): null when the value
    // names no entry of the table in use. Classes 0..LastClass, PINs 1..255.
    const ClassOfServiceRecord* classAt(int classIndex) const;
    ClassOfServiceRecord* classAt(int classIndex);
    const PinRecord* pinAt(int pinId) const;
    PinRecord* pinAt(int pinId);
    // Records by equipment number, 1..the count in use for the SlotCount.
    const ExtensionRecord* extensionAt(int equipmentNo) const;
    ExtensionRecord* extensionAt(int equipmentNo);
    const TieLineRecord* tieLineAt(int equipmentNo) const;
    TieLineRecord* tieLineAt(int equipmentNo);
    const PaLineRecord* paLineAt(int equipmentNo) const;
    PaLineRecord* paLineAt(int equipmentNo);

    bool isThreeDigit() const { return isOn(System.ExtDigits); }

    // The system window's size choice: marks the document changed.
    void setSlotCount(int slotCount);
    // The numbering choice: 0 gives 10..49, any other value 100..499.
    // Existing extension numbers are not converted. Marks the document changed.
    void setNumbering(int extDigits);
    // Sets MinExtNo and MaxExtNo from ExtDigits without marking a change.
    void applyNumberingLimits();

    bool isValidExtNo(int value) const
    {
        return System.MinExtNo <= value && value <= System.MaxExtNo;
    }

    bool canAppendClass() const { return LastClass < MaxClassIndex; }
    // Adds a user class after the last one; refused (false) once the table
    // is full.
    bool appendClass(const ClassOfServiceRecord& cls);
};

}  // namespace keelwise
