#pragma once

#include "compare/ConfigurationDiff.h"
#include "link/RecordImages.h"
#include "model/Configuration.h"

#include <vector>

namespace keelwise {

// Checking what the exchange holds after programming. The exchange is read
// back with an ordinary obtain run into a scratch copy of the configuration
// that was sent; the copy starts as that configuration, so the fields the
// wire does not carry stay equal and only carried fields can differ. What
// came back is compared with what an obtain of the images sent would give
// (flags read as 1, dial type 2 as 1, references turned back into numbers
// from the extension numbers sent), record by record, by meaning
// (FieldMeaning.h). The tie lines' fax gains, which an obtain leaves in the
// records as they were, are compared from what the run read.
class ReadBackComparison {
public:
    // `sent` is the configuration as written (after the check's
    // corrections); `written` the sections of the programming run.
    ReadBackComparison(const Configuration& sent, std::vector<WireSection> written);

    // The configuration to obtain into; reading back never touches `sent`.
    Configuration& scratch() { return scratch_; }
    // What the obtain run collected besides the records (the fax gains).
    ObtainTally& tally() { return tally_; }

    // The records of the written sections that differ, `a` being what was
    // sent and `b` what the exchange returned. The system, every PIN and
    // the line records a file of `sent` holds take part (fileLineRecords):
    // the records beyond its slot count are the template's, which the
    // check before programming may renumber, and no part of the file.
    ConfigurationDiff differences() const;

    // What reading back returns from an exchange that holds exactly the
    // images of `sent` for the sections written: what an obtain returns,
    // with the fax gains read.
    static Configuration expectedReadBack(const Configuration& sent, const std::vector<WireSection>& written);

private:
    Configuration sent_;
    std::vector<WireSection> written_;
    Configuration scratch_;
    ObtainTally tally_;
};

}  // namespace keelwise
