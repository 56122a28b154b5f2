/*
 * Answers what a transfer operation involves: its kind, the line shown for it, the wire sections
 * it covers and the total its progress is measured against. The functions change no state and
 * depend on the order of the enumerators, since ranges and a cast pick operations out by value.
 */
#include "link/TransferOperation.h"

namespace keelwise {

namespace {
const std::vector<WireSection> AllSections{WireSection::Extensions, WireSection::TieLines,
                                           WireSection::PaLines, WireSection::Pins, WireSection::System};
// 31 + 7 + 3 + 254 + 4: one short of the steps a full run makes, so the
// gauge stays at 100 % from the last PIN on.
constexpr int FullRunTotal = 299;
}  // namespace

bool isValidTransferOperation(TransferOperation operation)
{
    // Guards against a stray number cast to the enum; it relies on ProgramAll being the lowest
    // value and SystemOnly the highest.
    return operation >= TransferOperation::ProgramAll && operation <= TransferOperation::SystemOnly;
}

bool isProgrammingOperation(TransferOperation operation)
{
    return operation == TransferOperation::ProgramAll
        || (operation >= TransferOperation::ExtensionsOnly && operation <= TransferOperation::SystemOnly);
}

bool isResetOperation(TransferOperation operation)
{
    return operation == TransferOperation::ResetFactory || operation == TransferOperation::ResetLastUser;
}

QString operationText(TransferOperation operation)
{
    switch (operation) {
    case TransferOperation::Obtain:
        return QStringLiteral("Getting current configuration...");
    case TransferOperation::ResetFactory:
        return QStringLiteral("Resetting to factory configuration...");
    case TransferOperation::ResetLastUser:
        return QStringLiteral("Resetting to Last User configuration...");
    // The programming operations share one text; a value that is no operation gets an empty
    // string.
    default:
        return isProgrammingOperation(operation) ? QStringLiteral("Sending new configuration...") : QString();
    }
}

std::vector<WireSection> operationSections(TransferOperation operation)
{
    switch (operation) {
    case TransferOperation::ProgramAll:
    case TransferOperation::Obtain:
        return AllSections;
    case TransferOperation::ExtensionsOnly:
        return {WireSection::Extensions};
    case TransferOperation::TieLinesOnly:
        return {WireSection::TieLines};
    case TransferOperation::PaLinesOnly:
        return {WireSection::PaLines};
    case TransferOperation::PinsOnly:
        return {WireSection::Pins};
    case TransferOperation::SystemOnly:
        return {WireSection::System};
    default:
        return {};
    }
}

std::optional<int> operationProgressTotal(TransferOperation operation)
{
    switch (operation) {
    case TransferOperation::ProgramAll:
    case TransferOperation::Obtain:
        return FullRunTotal;
    case TransferOperation::ExtensionsOnly:
    case TransferOperation::TieLinesOnly:
    case TransferOperation::PaLinesOnly:
    case TransferOperation::PinsOnly: {
        // Each of these four yields exactly one section, so front() has an element to return.
        const WireSection section = operationSections(operation).front();
        return sectionLayout(section).records;
    }
    // SystemOnly and the resets have no total, so callers must be ready for an empty result.
    default:
        return std::nullopt;
    }
}

TransferOperation singleSectionOperation(WireSection section)
{
    // Relies on both enums listing the sections in the same order: section value 1 gives
    // ExtensionsOnly, 3 the value two above it. The cast checks no range.
    return TransferOperation(int(TransferOperation::ExtensionsOnly) + int(section) - 1);
}

}  // namespace keelwise
