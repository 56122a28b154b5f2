#pragma once

#include "document/DocumentUi.h"

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace keelwise {

// The document's dialogs in the desktop program: message boxes, the file
// dialogs and the New Configuration dialog.
class DesktopDocumentUi : public DocumentUi {
public:
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    SaveAnswer askSaveChanges(const UserMessage& question) override;
    std::optional<QString> chooseOpenFile(const QString& fileFilter, const QString& defaultExtension) override;
    std::optional<QString> chooseSaveFile(const QString& fileFilter, const QString& defaultExtension,
                                          const QString& suggestedPath) override;
    NewConfigurationAnswer askNewConfiguration() override;
    void showMessage(const UserMessage& message) override;
    void setBusy(bool busy) override;

    // "All Files (*.*)|*.*|Keelwise (*.hcf)|*.hcf" as the file dialog's
    // list of filters.
    static QStringList dialogFilters(const QString& fileFilter);

private:
    std::optional<QString> chooseFile(QFileDialog::AcceptMode acceptMode, const QString& caption, const QString& start,
                                      const QString& fileFilter, const QString& defaultExtension);

    QPointer<QWidget> parent_;
    QString lastFolder_;
};

}  // namespace keelwise
