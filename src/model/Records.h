/*
 * Defines the six record types of a configuration as plain structs of 16-bit integers, integer
 * arrays and fixed-width texts, with the bits, indexes and codes their fields hold. The structs
 * check nothing, so a field may hold a value that no enumerator names, and readers must allow for
 * that. Code that handles a whole record calls forEachField, whose overload is picked by record
 * type and hands over the fields in stored order. A new field therefore needs three changes that
 * agree: the member, the Size total and the visit.
 */
#pragma once

#include "model/FixedText.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace keelwise {

// A flag is off when 0 and on for any other value. The editors store on as
// -1; records received from the exchange may hold 1.
constexpr std::int16_t FlagOn = -1;
constexpr std::int16_t FlagOff = 0;
// Comparing with FlagOn instead would take a received 1 for off; testing against zero accepts both
// forms.
constexpr bool isOn(std::int16_t flag) { return flag != 0; }

struct SystemRecord {
    // Bytes in stored form: six 16-bit numbers (12), then 64 and 256 bytes of text, 332 in all.
    static constexpr int Size = 332;

    std::int16_t SlotCount = 0;
    std::int16_t ExtDigits = 0;
    std::int16_t MaxExtNo = 0;
    std::int16_t MinExtNo = 0;
    std::int16_t LoggingFlags = 0;
    std::int16_t PinIdFlags = 0;
    FixedText<64> ShipName;
    FixedText<256> ShipNotes;

    // Compares stored values, not meanings: in the records that hold flags, one with -1 and
    // another with 1 differ, although isOn reads both as on.
    bool operator==(const SystemRecord&) const = default;
};

// Bits of SystemRecord::LoggingFlags.
enum LoggingBit : std::int16_t {
    // Each value is a single bit, so settings combine by OR: internal and incoming calls together
    // are 2 + 8 = 10.
    LoggingAndFormat = 1,
    LoggingInternal = 2,
    LoggingOutgoing = 4,
    LoggingIncoming = 8,
};

// Bits of SystemRecord::PinIdFlags.
enum PinIdBit : std::int16_t {
    PinIdPaEnabled = 1,
    PinIdTieEnabled = 2,
};

// Elements of ExtensionRecord::Features and ClassOfServiceRecord::Features.
enum ExtensionFeature : int {
    // These are array indexes, not bits as in the logging and PIN flags, so they must not be
    // combined with OR. Each element is a flag of its own, to be read through isOn.
    FeatureExtensionEnabled = 0,
    FeaturePaAccess = 1,
    FeatureTieLineAccess = 2,
    FeatureReceiveOnly = 3,
    FeatureIntrusionAllowed = 4,
    FeatureRapidRing = 5,
    FeatureNightBellAccess = 6,
    FeatureLdDiallingDisabled = 7,
    FeatureMfDiallingDisabled = 8,
    FeatureHashEnabled = 9,
    FeatureRecallAccess = 10,
};
// The bound for loops over the meaningful elements. An extension's array is longer (17), while a
// class of service has exactly these 11.
constexpr int ExtensionFeatureCount = 11;  // elements 0..10 carry meaning

// GroupType of extensions and tie lines.
enum GroupKind : std::int16_t { GroupNone = 0, GroupHunt = 1, GroupMultipleCallForward = 2 };

// Member lists: elements 1..7 hold extension numbers, 0 for none.
constexpr int FirstMember = 1;
// The member arrays have nine elements, so 0 and 8 lie outside the list. They are still stored,
// compared and visited with the rest, and a loop over members must run from FirstMember to
// LastMember.
constexpr int LastMember = 7;

struct ExtensionRecord {
    // 16 bytes of name plus 45 numbers of two bytes: 17 features, two arrays of nine and ten
    // single fields, 16 + 90 = 106.
    static constexpr int Size = 106;

    FixedText<16> Name;
    std::int16_t ExtNo = 0;
    std::int16_t ClassOfService = 0;
    // Elements 11..16 have no name here but take up 12 bytes of the record, so the array cannot be
    // shortened to the named features without moving everything after it.
    std::array<std::int16_t, 17> Features{};
    std::int16_t GroupType = 0;
    std::array<std::int16_t, 9> GroupMembers{};
    std::int16_t PickUpEnabled = 0;
    std::array<std::int16_t, 9> PickUpMembers{};
    std::int16_t PinId = 0;
    std::int16_t ExchangeData1 = 0;
    std::int16_t ExchangeData2 = 0;
    std::int16_t ExchangeData3 = 0;
    std::int16_t ExchangeData4 = 0;
    std::int16_t ExchangeData5 = 0;

    bool operator==(const ExtensionRecord&) const = default;
};

// Elements of TieLineRecord::Features.
enum TieLineFeature : int {
    TieNightBellForExt1 = 0,
    TieNightBellForExt2 = 1,
    TieFaxActive = 2,
    TieDirectDialIn = 3,
    TieEnabled = 4,
};

// TieLineRecord::DialType.
enum DialKind : std::int16_t { DialDtmf = 0, DialLoopDisconnect = 1, DialAutoDetect = 2 };

struct TieLineRecord {
    // 16 bytes of name plus 44 numbers of two bytes: 11 features, two arrays of nine and 15 single
    // fields, 16 + 88 = 104.
    static constexpr int Size = 104;

    FixedText<16> Name;
    std::int16_t IncomingExt1 = 0;
    std::int16_t IncomingExt2 = 0;
    std::int16_t FaxExt = 0;
    std::int16_t ClassOfService = 0;
    std::array<std::int16_t, 11> Features{};
    // Elements 0..7 give the digits 2..9; the ninth would give 10, which is no digit, but it keeps
    // its place in the record.
    std::array<std::int16_t, 9> AccessDigits{};  // element i is the digit i + 2
    std::int16_t GroupType = 0;
    std::array<std::int16_t, 9> GroupMembers{};
    std::int16_t ExchangeData1 = 0;
    std::int16_t ExchangeData2 = 0;
    std::int16_t ExchangeData3 = 0;
    std::int16_t TieData1 = 0;
    std::int16_t TieData2 = 0;
    std::int16_t TieData3 = 0;
    std::int16_t LineData = 0;
    // Kept as a plain number rather than a DialKind, so that a value outside 0..2 can be held and
    // written back unchanged.
    std::int16_t DialType = 0;
    std::int16_t ExchangeData5 = 0;
    std::int16_t FaxGain = 0;

    bool operator==(const TieLineRecord&) const = default;
};

struct PaLineRecord {
    // 16 bytes of name plus 13 numbers of two bytes, 42 in all.
    static constexpr int Size = 42;

    FixedText<16> Name;
    std::int16_t Enabled = 0;
    std::array<std::int16_t, 8> AccessDigits{};  // element i is the digit i + 1
    std::int16_t ExchangeData1 = 0;
    std::int16_t ExchangeData2 = 0;
    std::int16_t ExchangeData3 = 0;
    std::int16_t LineData = 0;

    bool operator==(const PaLineRecord&) const = default;
};

// Bits of PinRecord::Features.
enum PinAccessBit : std::int16_t {
    // Bits again, held in one number: engineer and tie access together are 1 + 4 = 5.
    PinAccessEngineer = 1,
    PinAccessPa = 2,
    PinAccessTie = 4,
};

struct PinRecord {
    static constexpr int Size = 38;

    FixedText<32> Name;
    // Leading zeros are not part of the value: the code 0042 is held as 42, and the display has to
    // put them back.
    std::int16_t PinCode = 0;
    std::int16_t Features = 0;
    std::int16_t Enabled = 0;

    bool operator==(const PinRecord&) const = default;
};

struct ClassOfServiceRecord {
    static constexpr int Size = 38;

    FixedText<16> Name;
    std::array<std::int16_t, 11> Features{};

    bool operator==(const ClassOfServiceRecord&) const = default;
};

// Each record's fields, in stored order, with their names. One list serves
// the file format, the JSON view and anything else that walks a record, so
// the layout is written down once. The visitor is called as v(name, field)
// with an int16, an int16 array or a FixedText.
template <typename R>
concept ConfigRecord = std::same_as<std::remove_const_t<R>, SystemRecord> ||
    std::same_as<std::remove_const_t<R>, ExtensionRecord> ||
    std::same_as<std::remove_const_t<R>, TieLineRecord> ||
    std::same_as<std::remove_const_t<R>, PaLineRecord> ||
    std::same_as<std::remove_const_t<R>, PinRecord> ||
    std::same_as<std::remove_const_t<R>, ClassOfServiceRecord>;

// Dropping const before the type test lets one overload serve both a const record, whose fields
// the visitor can only read, and a mutable one, whose fields it can fill. The visitor is called
// many times, so it is used as an lvalue and never forwarded.
template <typename R, typename V>
    requires std::same_as<std::remove_const_t<R>, SystemRecord>
void forEachField(R& r, V&& v)
{
    v("SlotCount", r.SlotCount);
    v("ExtDigits", r.ExtDigits);
    v("MaxExtNo", r.MaxExtNo);
    v("MinExtNo", r.MinExtNo);
    v("LoggingFlags", r.LoggingFlags);
    v("PinIdFlags", r.PinIdFlags);
    v("ShipName", r.ShipName);
    v("ShipNotes", r.ShipNotes);
}

template <typename R, typename V>
    requires std::same_as<std::remove_const_t<R>, ExtensionRecord>
void forEachField(R& r, V&& v)
{
    v("Name", r.Name);
    v("ExtNo", r.ExtNo);
    v("ClassOfService", r.ClassOfService);
    // An array is passed whole in one call, unused elements included; the visitor must do its own
    // looping.
    v("Features", r.Features);
    v("GroupType", r.GroupType);
    v("GroupMembers", r.GroupMembers);
    v("PickUpEnabled", r.PickUpEnabled);
    v("PickUpMembers", r.PickUpMembers);
    v("PinId", r.PinId);
    v("ExchangeData1", r.ExchangeData1);
    v("ExchangeData2", r.ExchangeData2);
    v("ExchangeData3", r.ExchangeData3);
    v("ExchangeData4", r.ExchangeData4);
    v("ExchangeData5", r.ExchangeData5);
}

template <typename R, typename V>
    requires std::same_as<std::remove_const_t<R>, TieLineRecord>
void forEachField(R& r, V&& v)
{
    v("Name", r.Name);
    v("IncomingExt1", r.IncomingExt1);
    v("IncomingExt2", r.IncomingExt2);
    v("FaxExt", r.FaxExt);
    v("ClassOfService", r.ClassOfService);
    v("Features", r.Features);
    v("AccessDigits", r.AccessDigits);
    v("GroupType", r.GroupType);
    v("GroupMembers", r.GroupMembers);
    v("ExchangeData1", r.ExchangeData1);
    v("ExchangeData2", r.ExchangeData2);
    v("ExchangeData3", r.ExchangeData3);
    v("TieData1", r.TieData1);
    v("TieData2", r.TieData2);
    v("TieData3", r.TieData3);
    v("LineData", r.LineData);
    v("DialType", r.DialType);
    // Stored between DialType and FaxGain, apart from the other exchange fields; grouping it with
    // them would shift the fields in between.
    v("ExchangeData5", r.ExchangeData5);
    v("FaxGain", r.FaxGain);
}

template <typename R, typename V>
    requires std::same_as<std::remove_const_t<R>, PaLineRecord>
void forEachField(R& r, V&& v)
{
    v("Name", r.Name);
    v("Enabled", r.Enabled);
    v("AccessDigits", r.AccessDigits);
    v("ExchangeData1", r.ExchangeData1);
    v("ExchangeData2", r.ExchangeData2);
    v("ExchangeData3", r.ExchangeData3);
    v("LineData", r.LineData);
}

template <typename R, typename V>
    requires std::same_as<std::remove_const_t<R>, PinRecord>
void forEachField(R& r, V&& v)
{
    v("Name", r.Name);
    v("PinCode", r.PinCode);
    // A single number of bits here, but an array under the same name in the extension, tie-line
    // and class records, so a visitor must go by the field's type and not by its name alone.
    v("Features", r.Features);
    v("Enabled", r.Enabled);
}

template <typename R, typename V>
    requires std::same_as<std::remove_const_t<R>, ClassOfServiceRecord>
void forEachField(R& r, V&& v)
{
    v("Name", r.Name);
    v("Features", r.Features);
}

}  // namespace keelwise
