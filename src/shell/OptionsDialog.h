#pragma once

#include "model/ProgramSettings.h"

#include <QDialog>

class QSpinBox;
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace keelwise {

// frmKWOptions: the serial port of the exchange link for the rest of the
// run. Each "Com" option shows the device it opens; the device box takes any
// device the system lists, or a typed path. The logbook line names the
// logbook in use and takes another (a file, or a postgresql:// URL), kept
// from run to run; emptied, it goes back to KEELWISE_LOGBOOK or the default.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(ProgramSettings& settings, QWidget* parent = nullptr);

    int chosenPort() const { return chosenPort_; }

    // For tests: the logbook file chosen (empty: cancelled) instead of the
    // file dialog; it is given the file in use.
    void setLogbookFileChooser(std::function<QString(const QString&)> chooser)
    {
        chooseLogbookFile_ = std::move(chooser);
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choosePort(int port);
    // The port doctor on the device in the device box.
    void checkPort();
    void chooseLogbookFile();
    // Takes the logbook line's choice into the settings; false (with a
    // message) when it names no logbook.
    bool takeLogbookChoice();
    void accept() override;

    // Object names optComm1..4, labCommDevice1..4, comDevice,
    // optNoSlots1..4, optExtDigit0..1, txtLogbook, cmdChooseLogbook, cmdOK
    // and cmdCancel.
    std::array<QRadioButton*, 5> portOptions_{};  // 1..4
    std::array<QLabel*, 5> portDeviceLabels_{};   // 1..4
    QComboBox* deviceBox_ = nullptr;
    QPushButton* checkPortButton_ = nullptr;  // cmdCheckPort
    std::array<QRadioButton*, 5> sizeOptions_{};  // 1..4
    std::array<QRadioButton*, 2> digitsOptions_{};
    QLineEdit* logbookLine_ = nullptr;
    QPushButton* chooseLogbookButton_ = nullptr;
    QString shownLogbook_;  // what the logbook line showed when the window opened
    std::function<QString(const QString&)> chooseLogbookFile_;
    // Object names chkReadBack and chkBackup.
    QCheckBox* readBackBox_ = nullptr;
    QCheckBox* backupBox_ = nullptr;
    QCheckBox* lineLogBox_ = nullptr;  // chkLineLog
    QSpinBox* replyTimeoutBox_ = nullptr;  // spnReplyTimeout
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    ProgramSettings& settings_;
    int chosenPort_ = 1;
};

}  // namespace keelwise
