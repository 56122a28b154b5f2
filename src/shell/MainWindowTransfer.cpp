// The main window's commands that reach the exchange, the checker and the
// printer. They come with the transfer, error list and print windows; until
// then they do nothing.
#include "shell/MainWindow.h"

namespace keelwise {

void MainWindow::runTransferCommand(int /*index*/) {}

void MainWindow::runSpecialTransfer(int /*index*/) {}

void MainWindow::runPrint() {}

void MainWindow::showErrorList() {}

}  // namespace keelwise
