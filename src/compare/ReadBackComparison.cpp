/*
 * Works out what an obtain run should return after programming and compares that with what came
 * back. The expected side is made by encoding the sent configuration into record images and
 * passing them through the obtain decoders, so both sides have undergone the same changes of form.
 * The caller first runs an obtain into scratch() and tally(); differences() then adds the fax
 * gains to both sides and compares the written sections only.
 */
#include "compare/ReadBackComparison.h"

#include <algorithm>

namespace keelwise {

namespace {

bool contains(const std::vector<WireSection>& sections, WireSection section)
{
    return std::find(sections.begin(), sections.end(), section) != sections.end();
}

// The fax gains a run read, into the tie lines it read.
void takeFaxGains(Configuration& config, const ObtainTally& tally)
{
    // Tie lines count from 1, so the loop includes MaxTieLines and leaves element 0 alone. A line
    // that the run did not read keeps the gain it had.
    for (int n = 1; n <= Configuration::MaxTieLines; ++n) {
        if (tally.tieLinesRead[std::size_t(n)])
            config.TieLines[std::size_t(n)].FaxGain = tally.faxGainsRead[std::size_t(n)];
    }
}

}  // namespace

ReadBackComparison::ReadBackComparison(const Configuration& sent, std::vector<WireSection> written)
    : sent_(sent), written_(std::move(written)), scratch_(sent)
{
}

Configuration ReadBackComparison::expectedReadBack(const Configuration& sent, const std::vector<WireSection>& written)
{
    Configuration expected = sent;
    ObtainTally tally;
    for (WireSection section : written) {
        const SectionLayout& layout = sectionLayout(section);
        // The system section is one block, not numbered records, so it gets no pass here and is
        // decoded after the loop.
        for (int n = 1; n <= layout.records && section != WireSection::System; ++n) {
            // Encoded from `sent`, not from `expected`, so that records already decoded cannot
            // affect later images.
            const QByteArray image = recordImage(sent, section, n);
            switch (section) {
            case WireSection::Extensions:
                decodeExtension(expected, n, image, tally);
                break;
            case WireSection::TieLines:
                decodeTieLine(expected, n, image, tally);
                break;
            case WireSection::PaLines:
                decodePaLine(expected, n, image, tally);
                break;
            case WireSection::Pins:
                decodePin(expected, n, image);
                break;
            case WireSection::System:
                break;
            }
        }
    }
    if (contains(written, WireSection::System))
        decodeSystemBlock(expected, systemBlock(sent), tally);
    // Must follow all the decoders, because they fill the tally it works from.
    convertReferences(expected, tally);
    takeFaxGains(expected, tally);
    return expected;
}

ConfigurationDiff ReadBackComparison::differences() const
{
    Configuration expected = expectedReadBack(sent_, written_);
    // A copy, so that filling in the fax gains leaves scratch_ as the run left it.
    Configuration returned = scratch_;
    takeFaxGains(returned, tally_);
    const bool allLines = contains(written_, WireSection::Extensions) && contains(written_, WireSection::TieLines)
        && contains(written_, WireSection::PaLines);
    if (!allLines) {
        // The slot count and numbering an obtain derives depend on the
        // extension, tie and PA records too; when those were not written,
        // the exchange's own records decide them and they are no measure
        // of this run.
        expected.System.SlotCount = returned.System.SlotCount;
        expected.System.ExtDigits = returned.System.ExtDigits;
    }
    CompareScope scope;
    scope.system = contains(written_, WireSection::System);
    scope.extensions = contains(written_, WireSection::Extensions);
    scope.tieLines = contains(written_, WireSection::TieLines);
    scope.paLines = contains(written_, WireSection::PaLines);
    scope.pins = contains(written_, WireSection::Pins);
    // No WireSection stands for the classes, so a run cannot change them.
    scope.classes = false;
    scope.lineRecords = fileLineRecords(sent_);
    return compareConfigurations(expected, returned, scope);
}

}  // namespace keelwise
