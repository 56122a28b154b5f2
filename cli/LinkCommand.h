#pragma once

// A command that talks to the exchange: the port options after its own,
// and the exchange's exit statuses.
#include "FileCommand.h"
#include "LinkCommandSupport.h"
#include "LogbookOption.h"

namespace keelwise::cli {

class LinkCommand : public FileCommand {
protected:
    using FileCommand::FileCommand;

    void addArguments(QCommandLineParser& parser) const final;
    // The command's own options before the port options, and after them.
    virtual void addCommandArguments(QCommandLineParser& parser) const = 0;
    virtual void addArgumentsAfterPort(QCommandLineParser& /*parser*/) const {}

    // Where to reach the exchange; prints the usage error and returns
    // nothing when the port options are missing or wrong.
    std::optional<LinkTarget> target(const QCommandLineParser& parser, CommandIo& io) const;
    // Whether the exchange is named at all (--port or --com).
    bool namesExchange(const QCommandLineParser& parser) const;
    // The logbook the run is recorded in; prints why and returns null
    // when it cannot be used (before anything is sent).
    std::unique_ptr<Logbook> logbook(const QCommandLineParser& parser, CommandIo& io) const;

private:
    const LinkOptions link_;
    const LogbookOption logbook_;
};

}  // namespace keelwise::cli
