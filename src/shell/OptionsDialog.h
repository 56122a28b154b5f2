#pragma once

#include "model/ProgramSettings.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace keelwise {

// frmKWOptions: the serial port of the exchange link for the rest of the
// run. Each "Com" option shows the device it opens; the device box takes any
// device the system lists, or a typed path.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(ProgramSettings& settings, QWidget* parent = nullptr);

    std::array<QRadioButton*, 5> optComm{};  // 1..4
    std::array<QLabel*, 5> labCommDevice{};
    QComboBox* comDevice = nullptr;
    std::array<QRadioButton*, 5> optNoSlots{};  // 1..4
    std::array<QRadioButton*, 2> optExtDigit{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    int chosenPort() const { return chosenPort_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choosePort(int port);
    void accept() override;

    ProgramSettings& settings_;
    int chosenPort_ = 1;
};

}  // namespace keelwise
