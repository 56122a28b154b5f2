#pragma once

#include "model/ProgramSettings.h"

#include <QObject>

class QLabel;
class QStatusBar;
class QWidget;

namespace keelwise {

class DemoExchange;

// The main window's side of the demo exchange: the exchange itself, one
// for the whole run, and the status bar's word while it is the chosen
// device. Transfers reach it through the port choice alone.
class DemoExchangeStatus : public QObject {
    Q_OBJECT
public:
    // Both go with `window`, the exchange stopped.
    DemoExchangeStatus(const ProgramSettings& settings, QStatusBar& bar, QWidget& window);

    // After the options window: the word shown or hidden, and the exchange
    // started when just chosen (a message says when it cannot be).
    void settingsChanged();

    DemoExchange& exchange() const { return *exchange_; }

private:
    bool isChosen() const;

    const ProgramSettings& settings_;
    QWidget& window_;
    DemoExchange* exchange_ = nullptr;
    QLabel* label_ = nullptr;  // labDemoExchange
};

}  // namespace keelwise
