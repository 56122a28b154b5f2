#pragma once

#include "link/LineFormat.h"
#include "link/TransferOperation.h"

#include <QByteArray>
#include <compare>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace keelwise {

// One record as the link addresses it: a section and the record's number
// in it (1-based; 1 for the system block).
struct RecordRef {
    WireSection section = WireSection::System;
    int record = 1;

    auto operator<=>(const RecordRef&) const = default;
};

// The records a transfer is limited to. Ordered as a run transfers them:
// section by section, each in record order.
using RecordSelection = std::set<RecordRef>;

// Record images by record, as the exchange returned them.
using RecordImageMap = std::map<RecordRef, QByteArray>;

// How far one transfer reaches. The default is the whole operation, as
// every transfer has always run.
struct TransferScope {
    // The records to transfer; nothing: every record of the operation's
    // sections.
    std::optional<RecordSelection> only;
    // The exchange's version was accepted by the transfer just before, in
    // the same run and with no restart between: the version request is not
    // sent again and the run begins with its first record.
    bool versionChecked = false;
};

// Whether `ref` names a record of its section (the system block only as 1).
bool isRecordOfSection(const RecordRef& ref);

// The sections of `operation` that hold a record of `only`, in the
// operation's order; the records of `only` outside them are not transferred.
std::vector<WireSection> selectedSections(TransferOperation operation, const RecordSelection& only);

// How many records of `only` lie in `sections`.
int selectedRecordCount(const std::vector<WireSection>& sections, const RecordSelection& only);

}  // namespace keelwise
