#include "shell/DesktopDocumentUi.h"

#include "shell/NewConfigurationDialog.h"
#include "shell/common/MessageBoxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace keelwise {

QStringList DesktopDocumentUi::dialogFilters(const QString& fileFilter)
{
    const QStringList parts = fileFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters;
}

SaveAnswer DesktopDocumentUi::askSaveChanges(const UserMessage& question)
{
    QMessageBox box(messageBoxIcon(question.icon), question.title, question.text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

std::optional<QString> DesktopDocumentUi::chooseOpenFile(const QString& fileFilter, const QString& defaultExtension)
{
    return chooseFile(QFileDialog::AcceptOpen, QStringLiteral("Open"), lastFolder_, fileFilter, defaultExtension);
}

std::optional<QString> DesktopDocumentUi::chooseSaveFile(const QString& fileFilter, const QString& defaultExtension,
                                                         const QString& suggestedPath)
{
    return chooseFile(QFileDialog::AcceptSave, QStringLiteral("Save As"),
                      suggestedPath.isEmpty() ? lastFolder_ : suggestedPath, fileFilter, defaultExtension);
}

std::optional<QString> DesktopDocumentUi::chooseFile(QFileDialog::AcceptMode acceptMode, const QString& caption, const QString& start,
                                                     const QString& fileFilter, const QString& defaultExtension)
{
    QFileDialog dialog(parent_, caption, start);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setAcceptMode(acceptMode);
    dialog.setFileMode(acceptMode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = dialogFilters(fileFilter);
    dialog.setNameFilters(filters);
    // The second entry, the configuration files, is chosen at first.
    if (filters.size() > 1)
        dialog.selectNameFilter(filters[1]);
    dialog.setDefaultSuffix(defaultExtension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

NewConfigurationAnswer DesktopDocumentUi::askNewConfiguration()
{
    NewConfigurationDialog dialog(parent_);
    dialog.exec();
    return dialog.answer();
}

void DesktopDocumentUi::showMessage(const UserMessage& message)
{
    QMessageBox box(messageBoxIcon(message.icon), message.title, message.text, QMessageBox::Ok, parent_);
    box.exec();
}

void DesktopDocumentUi::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace keelwise
