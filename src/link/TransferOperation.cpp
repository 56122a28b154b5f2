#include "link/TransferOperation.h"

namespace keelwise {

namespace {
const std::vector<WireSection> AllSections{WireSection::Extensions, WireSection::TieLines,
                                           WireSection::PaLines, WireSection::Pins, WireSection::System};
// 31 + 7 + 3 + 254 + 4: one short of the steps a full run makes, so the
// gauge stays at 100 % from the last PIN on.
constexpr int FullRunTotal = 299;
}  // namespace

bool isValidTransferOperation(int operation)
{
    return operation >= TransferProgramAll && operation <= TransferSystemOnly;
}

bool isProgrammingOperation(int operation)
{
    return operation == TransferProgramAll
        || (operation >= TransferExtensionsOnly && operation <= TransferSystemOnly);
}

bool isResetOperation(int operation)
{
    return operation == TransferResetFactory || operation == TransferResetLastUser;
}

QString operationText(int operation)
{
    switch (operation) {
    case TransferObtain:
        return QStringLiteral("Getting current configuration...");
    case TransferResetFactory:
        return QStringLiteral("Resetting to factory configuration...");
    case TransferResetLastUser:
        return QStringLiteral("Resetting to Last User configuration...");
    default:
        return isProgrammingOperation(operation) ? QStringLiteral("Sending new configuration...") : QString();
    }
}

std::vector<WireSection> operationSections(int operation)
{
    switch (operation) {
    case TransferProgramAll:
    case TransferObtain:
        return AllSections;
    case TransferExtensionsOnly:
        return {WireSection::Extensions};
    case TransferTieLinesOnly:
        return {WireSection::TieLines};
    case TransferPaLinesOnly:
        return {WireSection::PaLines};
    case TransferPinsOnly:
        return {WireSection::Pins};
    case TransferSystemOnly:
        return {WireSection::System};
    default:
        return {};
    }
}

std::optional<int> operationProgressTotal(int operation)
{
    switch (operation) {
    case TransferProgramAll:
    case TransferObtain:
        return FullRunTotal;
    case TransferExtensionsOnly:
    case TransferTieLinesOnly:
    case TransferPaLinesOnly:
    case TransferPinsOnly: {
        const WireSection section = operationSections(operation).front();
        return sectionLayout(section).records;
    }
    default:
        return std::nullopt;
    }
}

int singleSectionOperation(WireSection section)
{
    return TransferExtensionsOnly + int(section) - 1;
}

}  // namespace keelwise
