/*
 * Turns the --logbook value into an open logbook by choosing a location and then opening it,
 * printing the reason and returning null if either step fails.
 */
#include "LogbookOption.h"

namespace keelwise::cli {

std::unique_ptr<Logbook> openLogbook(const QCommandLineParser& parser, const LogbookOption& option, CommandIo& io)
{
    // Without this test an empty value would reach chooseLogbookLocation looking just like an
    // absent option.
    if (parser.isSet(option.logbook) && parser.value(option.logbook).isEmpty()) {
        io.err << "keelwise-cli: --logbook needs a file or a postgresql:// URL" << Qt::endl;
        return nullptr;
    }
    const LogbookLocationChoice choice = chooseLogbookLocation(parser.value(option.logbook));
    if (!choice.location) {
        io.err << "keelwise-cli: " << choice.error << Qt::endl;
        return nullptr;
    }
    Logbook::Opening opening = Logbook::open(*choice.location);
    if (!opening.logbook) {
        io.err << "keelwise-cli: " << opening.failure << Qt::endl;
        return nullptr;
    }
    return std::move(opening.logbook);
}

}  // namespace keelwise::cli
