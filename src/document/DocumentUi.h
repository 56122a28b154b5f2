#pragma once

#include "model/UserMessage.h"

#include <QString>
#include <optional>

namespace keelwise {

enum class SaveAnswer { Yes, No, Cancel };

// What the New Configuration dialog returns.
struct NewConfigurationAnswer {
    enum class Button { Ok, Cancel, Open } button = Button::Cancel;
    int slotCount = 4;  // line-card slots 1..4
    int extDigits = 1;  // 0 two digits, 1 three digits
};

// The dialogs the document needs: real ones in the desktop program, scripted
// answers in the tests.
class DocumentUi {
public:
    virtual ~DocumentUi() = default;
    // Yes/No/Cancel with Cancel as the default button.
    virtual SaveAnswer askSaveChanges(const UserMessage& question) = 0;
    // The chosen full path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> chooseOpenFile(const QString& fileFilter, const QString& defaultExtension) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& fileFilter, const QString& defaultExtension,
                                                  const QString& suggestedPath) = 0;
    // Modal.
    virtual NewConfigurationAnswer askNewConfiguration() = 0;
    virtual void showMessage(const UserMessage& message) = 0;
    // The hourglass while a configuration is built.
    virtual void setBusy(bool /*busy*/) {}
};

}  // namespace keelwise
