#pragma once

#include "model/ProgramSettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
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

    int chosenPort() const { return chosenPort_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choosePort(int port);
    void accept() override;

    // Object names optComm1..4, labCommDevice1..4, comDevice,
    // optNoSlots1..4, optExtDigit0..1, cmdOK and cmdCancel.
    std::array<QRadioButton*, 5> portOptions_{};  // 1..4
    std::array<QLabel*, 5> portDeviceLabels_{};   // 1..4
    QComboBox* deviceBox_ = nullptr;
    std::array<QRadioButton*, 5> sizeOptions_{};  // 1..4
    std::array<QRadioButton*, 2> digitsOptions_{};
    // Object names chkReadBack and chkBackup.
    QCheckBox* readBackBox_ = nullptr;
    QCheckBox* backupBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ProgramSettings& settings_;
    int chosenPort_ = 1;
};

}  // namespace keelwise
