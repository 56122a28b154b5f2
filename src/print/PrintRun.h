#pragma once

#include "model/Configuration.h"
#include "model/UserMessage.h"
#include "print/PageDevice.h"

#include <QString>
#include <cstdint>

namespace keelwise {

// The sections chosen in the print dialog; all of them by default.
struct PrintSections {
    bool Summary = true;
    bool Extensions = true;
    bool TieLines = true;
    bool PublicAddress = true;
    bool Pins = true;
};

// What the front end running the report supplies: the desktop dialog shows
// the page text in its labPage label and lets its Cancel button act; the
// command-line tool does its own thing.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // The labPage text of the page being started: "Page 3 (Tie Lines)".
    virtual void pageStarted(const QString& labPageText) = 0;
    // Lets pending user input run, so that a Cancel click is seen.
    virtual void processPendingInput() = 0;
};

struct PrintResult {
    enum class Status { Completed, Cancelled, Failed };

    Status status = Status::Completed;
    int pages = 0;        // sheets produced
    UserMessage message;  // why it failed; empty otherwise

    bool ok() const { return status != Status::Failed; }
};

// One print run: the page frame shared by all sections and the state they
// pass on to each other. It reads the configuration and never changes it.
class PrintRun {
public:
    PrintRun(const Configuration& config, PageDevice& device, PrintProgress* progress = nullptr);
    // The run keeps a reference: a temporary configuration would be gone.
    PrintRun(Configuration&&, PageDevice&, PrintProgress* = nullptr) = delete;

    // Produces the chosen sections in their fixed order. The pages made so
    // far are handed on also after a cancel; a device failure ends the run
    // at once with its message.
    PrintResult PrintConfiguration(const PrintSections& sections);

    // The dialog's Cancel: the run stops after the item being printed.
    void cancel() { ContinuePrinting = false; }
    bool continuePrinting() const { return ContinuePrinting; }

    // Used by the section printers. StartSectionPage is false when the
    // device refused the new sheet; the run is then over.
    bool StartSectionPage(std::int16_t& pageNumber, const QString& label, const QString& title);
    void PrintPageHeader(const QString& title);
    void PrintPageFooter(std::int16_t pageNumber);
    void letPendingInputRun();

    const Configuration& config() const { return config_; }
    PageDevice& device() { return device_; }

private:
    const Configuration& config_;
    PageDevice& device_;
    PrintProgress* progress_;
    bool ContinuePrinting = true;
    bool firstPage_ = true;
};

}  // namespace keelwise
