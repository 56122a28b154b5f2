#pragma once

#include "link/LineFormat.h"
#include "link/TransferScope.h"
#include "model/Configuration.h"
#include "model/UserMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <optional>
#include <vector>

namespace keelwise {

// The fixed-size record images the exchange stores, made from the model and
// turned back into records when a read reply arrives. Pure functions over
// the model.

// The extension reference of an extension number: the zero-based index of
// the lowest record 1..32 whose ExtNo equals it. Nothing for 0 or no match.
std::optional<int> extensionReference(const Configuration& config, int extNo);

// Record images (raw bytes) of record n of each table.
QByteArray extensionImage(const Configuration& config, int record);
QByteArray tieLineImage(const Configuration& config, int record);
QByteArray paLineImage(const Configuration& config, int record);
QByteArray pinImage(const Configuration& config, int record);
QByteArray systemBlock(const Configuration& config);
// The image of record n of `section`; `record` is ignored for the system.
QByteArray recordImage(const Configuration& config, WireSection section, int record);

// The write command of record n, carrying its image.
QByteArray recordWriteCommand(const Configuration& config, WireSection section, int record);

// What an obtain run collects besides the records themselves.
struct ObtainTally {
    int HighestExtNo = 0;
    int LowestExtNo = 500;
    int LastEnabledExt = 0;
    int LastEnabledTie = 0;
    int LastEnabledPa = 0;
    // Records whose member fields now hold raw indexes, to be converted to
    // extension numbers when the run ends.
    std::array<bool, Configuration::MaxExtensions + 1> extensionsRead{};
    std::array<bool, Configuration::MaxTieLines + 1> tieLinesRead{};
    // The fax gain (byte 47) of each tie line read. The record's own
    // FaxGain keeps its value; the read-back compares these.
    std::array<std::int16_t, Configuration::MaxTieLines + 1> faxGainsRead{};
    // The image of every record read, as the exchange returned it: what a
    // record to send is compared with, since decoding an image and making
    // it again need not give the same bytes.
    RecordImageMap imagesRead;
    // The records whose write the exchange acknowledged, in the order sent.
    std::vector<RecordRef> recordsWritten;
};

// Decoding of a record image into record n. Fields the image does not carry
// keep their values. `image` must hold the section's record size.
void decodeExtension(Configuration& config, int record, QByteArrayView image, ObtainTally& tally);
void decodeTieLine(Configuration& config, int record, QByteArrayView image, ObtainTally& tally);
void decodePaLine(Configuration& config, int record, QByteArrayView image, ObtainTally& tally);
void decodePin(Configuration& config, int record, QByteArrayView image);
// PinIdFlags and LoggingFlags, then ExtDigits and SlotCount derived from the
// tally. Returns the mixed-numbering message when it must be shown, else an
// empty message.
UserMessage decodeSystemBlock(Configuration& config, QByteArrayView image, const ObtainTally& tally);

// Decodes the image of `ref` with the decoder of its section.
UserMessage decodeRecord(Configuration& config, const RecordRef& ref, QByteArrayView image, ObtainTally& tally);
// Decodes `images` into `config` as an obtain run of those records would:
// in the run's order (the system block after the line records it derives
// from), then the references converted. `tally` collects as in the run.
void decodeRecordImages(Configuration& config, const RecordImageMap& images, ObtainTally& tally);

// ExtDigits from the numbers collected; returns the mixed-numbering message
// when the numbers mix two and three digits.
UserMessage deriveExtDigits(Configuration& config, const ObtainTally& tally);
void deriveSlotCount(Configuration& config, const ObtainTally& tally);

// Turns the raw indexes that the run stored in the member fields of the
// records it read into extension numbers (-1 or anything outside 0..31
// becomes 0). Records the run did not read keep their numbers.
void convertReferences(Configuration& config, const ObtainTally& tally);

}  // namespace keelwise
