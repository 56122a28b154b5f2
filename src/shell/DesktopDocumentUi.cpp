/*
 * Puts the document's questions and messages to the user in modal Qt dialogs and turns the outcome
 * into plain answers. A dismissed file dialog comes back as nullopt, a dismissed save question as
 * SaveAnswer::Cancel. The open and save dialogs share lastFolder_, which follows the file chosen
 * last in either of them.
 */
#include "shell/DesktopDocumentUi.h"

#include "shell/NewConfigurationDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace keelwise {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The text alternates descriptions and patterns, and only the descriptions are kept: of "All Files
// (*.*)|*.*|Keelwise (*.hcf)|*.hcf" those are parts 0 and 2. Qt reads the pattern from the
// brackets in the description. A last description without its pattern is dropped, and an empty
// text gives an empty list.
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
    QMessageBox box(boxIcon(question.icon), question.title, question.text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    // Both Enter and Escape lead to Cancel, so a hasty key neither saves nor discards anything.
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
    QFileDialog dialog(parent_, QStringLiteral("Open"), lastFolder_);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = dialogFilters(fileFilter);
    dialog.setNameFilters(filters);
    // The second entry, the configuration files, is chosen at first.
    if (filters.size() > 1)
        dialog.selectNameFilter(filters[1]);
    dialog.setDefaultSuffix(defaultExtension);
    // Leaving here keeps lastFolder_ as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> DesktopDocumentUi::chooseSaveFile(const QString& fileFilter, const QString& defaultExtension,
                                                         const QString& suggestedPath)
{
    // A suggested path sets both the folder and the file name; without one the dialog starts in
    // the folder used last.
    QFileDialog dialog(parent_, QStringLiteral("Save As"), suggestedPath.isEmpty() ? lastFolder_ : suggestedPath);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = dialogFilters(fileFilter);
    dialog.setNameFilters(filters);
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
    // The result of exec() is not needed: what the user decided is read from the dialog itself.
    dialog.exec();
    return dialog.answer();
}

void DesktopDocumentUi::showMessage(const UserMessage& message)
{
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok, parent_);
    box.exec();
}

void DesktopDocumentUi::setBusy(bool busy)
{
    // Qt stacks override cursors, so each setBusy(true) needs its own setBusy(false) before the
    // normal cursor returns.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace keelwise
