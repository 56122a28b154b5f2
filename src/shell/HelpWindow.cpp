/*
 * Shows the help file in a text browser with a Close button below it. The constructor looks for
 * the file once; if it is not there, a message naming the expected path takes its place for the
 * life of the window.
 */
#include "shell/HelpWindow.h"

#include "shell/common/Twips.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace keelwise {

HelpWindow::HelpWindow(const QString& folder, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmHelpContents"));
    setWindowTitle(QStringLiteral("Keelwise Help"));
    // An open help window must not keep the program running after the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* central = new QWidget(this);
    browser_ = new QTextBrowser(central);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setAccessibleName(QStringLiteral("Help text"));
    browser_->setOpenExternalLinks(false);
    closeButton_ = new QPushButton(QStringLiteral("&Close"), central);
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    const QString path = helpFilePath(folder);
    if (QFileInfo::exists(path)) {
        browser_->setSource(QUrl::fromLocalFile(path));
        loaded_ = true;
    } else {
        browser_->setPlainText(QStringLiteral("The help file %1 could not be found.").arg(path));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
    setCentralWidget(central);
    resize(twips::size(9000, 8000));
}

QString HelpWindow::helpFilePath(const QString& folder)
{
    return folder + QStringLiteral("/keelwise-help.html");
}

void HelpWindow::showContents()
{
    // Without a file there is no home page to go to, and the message stays. The scroll bar is
    // reset separately, so the text starts at its top either way.
    if (loaded_)
        browser_->home();
    browser_->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}

}  // namespace keelwise
