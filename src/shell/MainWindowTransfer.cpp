// The main window's commands that reach the checker, the exchange and the
// printer, and the error list they fill.
#include "shell/errors/ErrorsSubWindow.h"
#include "document/QuitQuestions.h"
#include "editors/EditorWindow.h"
#include "editors/PinsWindow.h"
#include "editors/RecordEditor.h"
#include "link/TransferOperation.h"
#include "shell/print/PrintDialog.h"
#include "shell/MainWindow.h"
#include "shell/MenuItems.h"
#include "shell/common/MessageBoxes.h"
#include "shell/transfer/TransferWindow.h"

#include <QMdiArea>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

namespace keelwise {

ErrorsSubWindow* MainWindow::ensureErrorList()
{
    if (!errors_) {
        errors_ = new ErrorsSubWindow;
        mdiArea_->addSubWindow(errors_);
        connect(errors_->errors(), &ErrorsWindow::locationActivated, this, &MainWindow::goToRecord);
    }
    return errors_;
}

void MainWindow::showErrorList()
{
    ensureErrorList()->showList();
}

void MainWindow::showCorrections()
{
    // The check routes night-bell tie lines and may renumber positions; the
    // windows show what it left, or their next store would undo it.
    editors_.sendToAll(QStringLiteral("U"));
}

void MainWindow::runCheck()
{
    const CheckResult result = document_.checkConfiguration();
    showCorrections();
    ensureErrorList()->errors()->showResult(result);
    showErrorList();
}

bool MainWindow::passesProgrammingCheck()
{
    const CheckResult result = document_.checkBeforeProgramming();
    showCorrections();
    // The list always holds the last check's text; it comes forward when
    // the check stops the transfer.
    ensureErrorList()->errors()->showResult(result);
    if (result.hasErrors()) {
        showErrorList();
        return false;
    }
    return true;
}

void MainWindow::runObtain()
{
    if (!document_.prepareObtain())
        return;
    // Whatever came in, a whole run or part of one, is in the configuration.
    document_.obtainFinished(runTransfer(TransferOperation::Obtain));
}

void MainWindow::runProgramming(TransferOperation operation)
{
    if (passesProgrammingCheck())
        runSafeProgramming(operation);
}

void MainWindow::onTransferItem(int index)
{
    if (!document_.exists())
        return;
    switch (TransferItem(index)) {
    case TransferItem::Check:
        runCheck();
        break;
    case TransferItem::Obtain:
        runObtain();
        break;
    case TransferItem::Program:
        runProgramming(TransferOperation::ProgramAll);
        break;
    case TransferItem::ResetToLast:
        runTransfer(TransferOperation::ResetLastUser);
        break;
    case TransferItem::ResetToFactory:
        runTransfer(TransferOperation::ResetFactory);
        break;
    case TransferItem::Special:
        break;
    }
}

void MainWindow::runSpecialTransfer(int index)
{
    // "&Extensions Only" .. "&System Only".
    using enum TransferOperation;
    static constexpr TransferOperation operations[] = {ExtensionsOnly, TieLinesOnly, PaLinesOnly, PinsOnly,
                                                       SystemOnly};
    if (!document_.exists() || index < 0 || index >= int(std::size(operations)))
        return;
    runProgramming(operations[index]);
}

void MainWindow::runPrint()
{
    if (!document_.exists())
        return;
    PrintDialog dialog(document_.configuration(), this);
    dialog.exec();
}

void MainWindow::goToRecord(const CheckLocation& location)
{
    EditorId id;
    switch (location.section) {
    case CheckLocation::Section::Extension:
        id = EditorId::Extensions;
        break;
    case CheckLocation::Section::TieLine:
        id = EditorId::TieLines;
        break;
    case CheckLocation::Section::PaLine:
        id = EditorId::PaLines;
        break;
    case CheckLocation::Section::Pin:
        id = EditorId::Pins;
        break;
    case CheckLocation::Section::System:
        showEditor(EditorId::System);
        return;
    case CheckLocation::Section::None:
    default:
        return;
    }
    showEditor(id);
    // The record is reached as the user reaches it, with the scroll bar; a
    // position outside the table's used part only shows the window.
    QScrollBar* scroll = nullptr;
    if (auto* records = qobject_cast<RecordEditor*>(editors_.editor(id)))
        scroll = records->recordScrollBar();
    else if (auto* pins = qobject_cast<PinsWindow*>(editors_.editor(id)))
        scroll = pins->pageScrollBar();
    if (scroll && location.number >= scroll->minimum() && location.number <= scroll->maximum())
        scroll->setValue(location.number);
}

bool MainWindow::mayCloseDuringTransfer()
{
    const UserMessage question = stopTransferToQuitQuestion();
    QMessageBox box(messageBoxIcon(question.icon), question.title, question.text,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace keelwise
