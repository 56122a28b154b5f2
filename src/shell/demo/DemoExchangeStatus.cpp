/*
 * Ties a status bar label and one DemoExchange to the port choice in the program settings. The
 * settings are held by reference and read anew at each check, so they must outlive this object.
 * Nothing here watches them: settingsChanged() has to be called after a change.
 */
#include "shell/demo/DemoExchangeStatus.h"

#include "link/DemoDevice.h"
#include "link/PortChoice.h"
#include "link/simulator/DemoExchange.h"
#include "shell/common/MessageBoxes.h"

#include <QLabel>
#include <QStatusBar>

namespace keelwise {

DemoExchangeStatus::DemoExchangeStatus(const ProgramSettings& settings, QStatusBar& bar, QWidget& window)
    : QObject(&window), settings_(settings), window_(window), exchange_(new DemoExchange(this))
{
    setObjectName(QStringLiteral("demoExchangeStatus"));
    label_ = new QLabel(demoExchangeCaption(), &bar);
    label_->setObjectName(QStringLiteral("labDemoExchange"));
    label_->setAccessibleName(demoExchangeCaption());
    label_->setFrameShape(QFrame::Panel);
    label_->setFrameShadow(QFrame::Sunken);
    label_->setContentsMargins(4, 0, 4, 0);
    // Permanent: the messages of the status bar never hide it.
    bar.addPermanentWidget(label_);
    label_->setVisible(isChosen());
}

bool DemoExchangeStatus::isChosen() const
{
    return PortChoice::fromSettings(settings_).isDemo();
}

void DemoExchangeStatus::settingsChanged()
{
    const bool chosen = isChosen();
    label_->setVisible(chosen);
    // The order of the tests matters: device() is asked only when the demo is chosen and not yet
    // running. An empty answer counts as a failure, which error() then explains.
    if (chosen && !exchange_->isRunning() && exchange_->device().isEmpty())
        showUserMessage(&window_, demoExchangeFailedMessage(exchange_->error()));
}

}  // namespace keelwise
