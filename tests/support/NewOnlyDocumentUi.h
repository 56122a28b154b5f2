#pragma once

// Answers the document's questions as a user who only makes new
// configurations: New gives four slots and three-digit numbering (32
// extensions), a save question is answered No and every file dialog is
// cancelled. Header-only, so that the benchmarks and the screenshot tool use
// it as the tests do.
#include "document/DocumentUi.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace keelwise::testing {

class NewOnlyDocumentUi : public DocumentUi {
public:
    using MessageHandler = std::function<void(const UserMessage&)>;

    // Messages go to `onMessage`; by default they are printed to stderr.
    explicit NewOnlyDocumentUi(MessageHandler onMessage = printMessage) : onMessage_(std::move(onMessage)) {}

    SaveAnswer askSaveChanges(const UserMessage&) override { return SaveAnswer::No; }
    std::optional<QString> chooseOpenFile(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    NewConfigurationAnswer askNewConfiguration() override { return {NewConfigurationAnswer::Button::Ok, 4, 1}; }
    void showMessage(const UserMessage& message) override { onMessage_(message); }

    static void printMessage(const UserMessage& message)
    {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }

private:
    MessageHandler onMessage_;
};

}  // namespace keelwise::testing
