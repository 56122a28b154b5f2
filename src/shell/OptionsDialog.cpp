/*
 * Shows the program's options and, on OK, writes them to settings_. The constructor only builds
 * the controls; showEvent() fills them from settings_, and accept() takes them back, so Cancel
 * leaves the settings as they were. The port is kept as a pair, the number in chosenPort_ and the
 * device text in the box, and PortChoice::chosen() joins the two both for checking and for
 * storing. The logbook line is compared with shownLogbook_, the text it was filled with, to tell
 * an edit from a line left alone.
 */
#include "shell/OptionsDialog.h"

#include "link/DemoDevice.h"
#include "link/PortChoice.h"
#include "link/PortDoctor.h"
#include "link/SerialDeviceChoices.h"
#include "link/SerialLink.h"
#include "link/TransferDriver.h"
#include "logbook/DesktopLogbook.h"
#include "model/DisplayLookups.h"
#include "shell/common/DialogPlacement.h"
#include "shell/common/MessageBoxes.h"
#include "shell/common/Twips.h"
#include "shell/logbook/LogbookSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace keelwise {

// The window flags leave a title bar without a close button, so the window is left by its own
// buttons or the keyboard.
OptionsDialog::OptionsDialog(ProgramSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), settings_(settings)
{
    setObjectName(QStringLiteral("frmKWOptions"));
    setWindowTitle(QStringLiteral("Keelwise Options"));

    auto* f3CommPort = new QGroupBox(QStringLiteral("Comms Port"), this);
    f3CommPort->setObjectName(QStringLiteral("f3CommPort"));
    auto* commLayout = new QGridLayout(f3CommPort);
    // k is the port number itself, so element 0 of both arrays stays unused while the grid rows
    // count from 0: Com 3 is portOptions_[3] in row 2.
    for (int k = 1; k <= 4; ++k) {
        auto* option = new QRadioButton(QStringLiteral("Com &") + QString::number(k), f3CommPort);
        option->setObjectName(QStringLiteral("optComm") + QString::number(k));
        auto* device = new QLabel(comPortDeviceName(k), f3CommPort);
        device->setObjectName(QStringLiteral("labCommDevice") + QString::number(k));
        device->setForegroundRole(QPalette::PlaceholderText);
        portOptions_[std::size_t(k)] = option;
        portDeviceLabels_[std::size_t(k)] = device;
        commLayout->addWidget(option, k - 1, 0);
        commLayout->addWidget(device, k - 1, 1);
        // toggled also fires for the button being switched off. Going from Com 1 to Com 3 gives
        // two signals, and only the one for 3 may reach choosePort().
        connect(option, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                choosePort(k);
        });
    }
    auto* labDevice = new QLabel(QStringLiteral("De&vice"), f3CommPort);
    deviceBox_ = new QComboBox(f3CommPort);
    deviceBox_->setObjectName(QStringLiteral("comDevice"));
    deviceBox_->setEditable(true);
    // A typed device is used as the current text only; the list keeps to what showEvent() puts
    // there.
    deviceBox_->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for a device path and the demo exchange's entry.
    deviceBox_->setMinimumContentsLength(std::max(14, int(demoExchangeCaption().size())));
    // The typing goes to the box's own line, which a buddy does not name.
    deviceBox_->lineEdit()->setAccessibleName(QStringLiteral("Device"));
    labDevice->setBuddy(deviceBox_);
    commLayout->addWidget(labDevice, 4, 0);
    commLayout->addWidget(deviceBox_, 4, 1);
    checkPortButton_ = new QPushButton(QStringLiteral("Check &Port..."), f3CommPort);
    checkPortButton_->setObjectName(QStringLiteral("cmdCheckPort"));
    checkPortButton_->setAccessibleName(QStringLiteral("Check Port"));
    checkPortButton_->setAccessibleDescription(QStringLiteral("Check the device for what stands in the way"));
    // A push button in a dialog otherwise becomes the default while it has the focus, and Enter
    // would check the port instead of pressing OK.
    checkPortButton_->setAutoDefault(false);
    connect(checkPortButton_, &QPushButton::clicked, this, &OptionsDialog::checkPort);
    commLayout->addWidget(checkPortButton_, 5, 1, Qt::AlignLeft);

    auto* f3size = new QGroupBox(QStringLiteral("Default System Size"), this);
    f3size->setObjectName(QStringLiteral("f3size"));
    auto* sizeLayout = new QVBoxLayout(f3size);
    for (int n = 1; n <= 4; ++n) {
        // The captions count from 0 and the buttons from 1: button 4 takes caption 3.
        auto* option = new QRadioButton(systemSizeCaptions()[std::size_t(n - 1)], f3size);
        option->setObjectName(QStringLiteral("optNoSlots") + QString::number(n));
        sizeOptions_[std::size_t(n)] = option;
        sizeLayout->addWidget(option);
    }
    sizeOptions_[4]->setChecked(true);

    auto* f3digits = new QGroupBox(QStringLiteral("Digits"), this);
    f3digits->setObjectName(QStringLiteral("f3digits"));
    auto* digitsLayout = new QVBoxLayout(f3digits);
    for (int d = 0; d < 2; ++d) {
        auto* option = new QRadioButton(numberingCaptions()[std::size_t(d)], f3digits);
        option->setObjectName(QStringLiteral("optExtDigit") + QString::number(d));
        digitsOptions_[std::size_t(d)] = option;
        digitsLayout->addWidget(option);
    }
    digitsOptions_[1]->setChecked(true);
    digitsLayout->addStretch(1);

    auto* f3Logbook = new QGroupBox(QStringLiteral("Logbook"), this);
    f3Logbook->setObjectName(QStringLiteral("f3Logbook"));
    auto* logbookLayout = new QHBoxLayout(f3Logbook);
    // Accepts any text while it is edited; takeLogbookChoice() parses it when OK is pressed.
    logbookLine_ = new QLineEdit(f3Logbook);
    logbookLine_->setObjectName(QStringLiteral("txtLogbook"));
    logbookLine_->setAccessibleName(QStringLiteral("Logbook"));
    logbookLine_->setToolTip(QStringLiteral("The logbook's file, or postgresql://USER@HOST/DATABASE; "
                                            "empty: KEELWISE_LOGBOOK, else the default file"));
    logbookLine_->setMinimumWidth(twips::toPixels(3600));
    chooseLogbookButton_ = new QPushButton(QStringLiteral("C&hoose..."), f3Logbook);
    chooseLogbookButton_->setObjectName(QStringLiteral("cmdChooseLogbook"));
    chooseLogbookButton_->setAccessibleDescription(QStringLiteral("Choose the logbook's file"));
    chooseLogbookButton_->setAutoDefault(false);
    connect(chooseLogbookButton_, &QPushButton::clicked, this, &OptionsDialog::chooseLogbookFile);
    logbookLayout->addWidget(logbookLine_, 1);
    logbookLayout->addWidget(chooseLogbookButton_);
    readBackBox_ = new QCheckBox(QStringLiteral("&Read the exchange back after programming"), this);
    readBackBox_->setObjectName(QStringLiteral("chkReadBack"));
    backupBox_ = new QCheckBox(QStringLiteral("&Back up the exchange into the logbook before programming"), this);
    backupBox_->setObjectName(QStringLiteral("chkBackup"));

    // Apart from the rest: for a technician whose runs fail, to send ashore.
    lineLogBox_ = new QCheckBox(QStringLiteral("Keep a &line log"), this);
    lineLogBox_->setObjectName(QStringLiteral("chkLineLog"));
    lineLogBox_->setAccessibleName(QStringLiteral("Keep a line log"));
    lineLogBox_->setAccessibleDescription(
        QStringLiteral("Keep the lines of each transfer, to save them after a failed run"));
    // A network line answers more slowly than a cable.
    auto* replyTimeoutLabel = new QLabel(QStringLiteral("Reply &time-out (ms):"), this);
    replyTimeoutBox_ = new QSpinBox(this);
    replyTimeoutBox_->setObjectName(QStringLiteral("spnReplyTimeout"));
    replyTimeoutBox_->setAccessibleName(QStringLiteral("Reply time-out (ms)"));
    // Must be set before showEvent() sets a value, because a spin box starts with a top of 99 and
    // clamps to its range. A stored time-out outside these limits is likewise shown, and on OK
    // stored, as the nearest limit.
    replyTimeoutBox_->setRange(TransferDriver::MinReplyTimeoutMs, TransferDriver::MaxReplyTimeoutMs);
    // The arrows move by half a second; values in between can still be typed.
    replyTimeoutBox_->setSingleStep(500);
    replyTimeoutLabel->setBuddy(replyTimeoutBox_);
    auto* replyTimeoutRow = new QHBoxLayout;
    replyTimeoutRow->addWidget(replyTimeoutLabel);
    replyTimeoutRow->addWidget(replyTimeoutBox_);
    replyTimeoutRow->addStretch(1);
    auto* lineLogRule = new QFrame(this);
    lineLogRule->setFrameShape(QFrame::HLine);
    lineLogRule->setFrameShadow(QFrame::Sunken);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    connect(okButton_, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &OptionsDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    // Rows 0 and 1 have two columns; from row 2 on, each item spans both.
    auto* grid = new QGridLayout(this);
    grid->addWidget(f3CommPort, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(f3size, 1, 0);
    grid->addWidget(f3digits, 1, 1);
    grid->addWidget(readBackBox_, 2, 0, 1, 2);
    grid->addWidget(backupBox_, 3, 0, 1, 2);
    grid->addWidget(f3Logbook, 4, 0, 1, 2);
    grid->addWidget(lineLogRule, 5, 0, 1, 2);
    grid->addWidget(lineLogBox_, 6, 0, 1, 2);
    grid->addLayout(replyTimeoutRow, 7, 0, 1, 2);

    // Each call puts its second widget right after its first, so the calls form one chain from
    // Cancel to the reply time-out. A new control has to be linked in between two neighbours, or
    // Tab reaches it out of turn.
    setTabOrder(cancelButton_, okButton_);
    setTabOrder(okButton_, portOptions_[1]);
    for (int k = 1; k < 4; ++k)
        setTabOrder(portOptions_[std::size_t(k)], portOptions_[std::size_t(k + 1)]);
    setTabOrder(portOptions_[4], deviceBox_);
    setTabOrder(deviceBox_, checkPortButton_);
    setTabOrder(checkPortButton_, sizeOptions_[4]);
    // The sizes are walked downwards, 4 to 1, although they are laid out from 1 to 4.
    for (int n = 4; n > 1; --n)
        setTabOrder(sizeOptions_[std::size_t(n)], sizeOptions_[std::size_t(n - 1)]);
    setTabOrder(sizeOptions_[1], digitsOptions_[0]);
    setTabOrder(digitsOptions_[0], digitsOptions_[1]);
    setTabOrder(digitsOptions_[1], readBackBox_);
    setTabOrder(readBackBox_, backupBox_);
    setTabOrder(backupBox_, logbookLine_);
    setTabOrder(logbookLine_, chooseLogbookButton_);
    setTabOrder(chooseLogbookButton_, lineLogBox_);
    setTabOrder(lineLogBox_, replyTimeoutBox_);

    // Comes last, since sizeHint() needs the finished layout. expandedTo() takes the larger value
    // for each side: 300 by 200 against a hint of 280 by 260 gives 300 by 260.
    setFixedSize(twips::size(4020, 3705).expandedTo(sizeHint()));
}

// Fills the controls from settings_, so edits abandoned with Cancel are gone the next time the
// window is shown. The order matters for the port: checking a radio button runs choosePort(),
// which overwrites both chosenPort_ and the device text.
void OptionsDialog::showEvent(QShowEvent* event)
{
    // The list is read again each time: adapters come and go.
    const QString current = PortChoice::fromSettings(settings_).shownDevice();
    // Without this the devices would be listed once more at each showing.
    deviceBox_->clear();
    QList<SerialDeviceChoice> choices = availableSerialDevices();
    choices << demoExchangeChoice();
    for (const SerialDeviceChoice& choice : choices) {
        deviceBox_->addItem(choice.device);
        // The description goes into the tooltip, so the entry's text stays the bare device that
        // PortChoice receives.
        deviceBox_->setItemData(deviceBox_->count() - 1, choice.description, Qt::ToolTipRole);
    }
    // A port number outside 1 to 4 checks no button, but is still kept in chosenPort_ below.
    if (settings_.CommPortNumber >= 1 && settings_.CommPortNumber <= 4)
        portOptions_[std::size_t(settings_.CommPortNumber)]->setChecked(true);
    chosenPort_ = settings_.CommPortNumber;
    // Set after the radio button, which may just have put the port's usual device here; a device
    // of the user's own would be lost otherwise.
    deviceBox_->setCurrentText(current);
    // The logbook in use; a choice that names none shows as it was typed.
    const LogbookLocationChoice logbook = desktopLogbookLocation(settings_);
    // Remembered exactly as shown, for takeLogbookChoice() to compare with.
    shownLogbook_ = logbook.location ? logbook.location->displayName() : settings_.LogbookChoice;
    logbookLine_->setText(shownLogbook_);
    // Shows the start of a long path rather than its end.
    logbookLine_->setCursorPosition(0);
    readBackBox_->setChecked(settings_.VerifyAfterProgramming);
    backupBox_->setChecked(settings_.BackupBeforeProgramming);
    lineLogBox_->setChecked(settings_.KeepLineLog);
    replyTimeoutBox_->setValue(settings_.ReplyTimeoutMs);
    centreOnScreen(this);
    QDialog::showEvent(event);
}

// Picking a port fills in its usual device. The text may then be edited without changing
// chosenPort_, so the number and the device can differ.
void OptionsDialog::choosePort(int port)
{
    chosenPort_ = port;
    deviceBox_->setCurrentText(comPortDeviceName(port));
}

// Checks the device as the window now shows it, not the stored one, and stores nothing.
void OptionsDialog::checkPort()
{
    // A network server may take a few seconds to answer.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The device the box's choice opens: the demo exchange's is its
    // pseudo-terminal, started when first needed.
    const QString device = PortChoice::chosen(chosenPort_, deviceBox_->currentText().trimmed()).device();
    const PortCheck check = PortDoctor().check(device);
    // Override cursors stack, so the one set above needs its own restore, and it comes before the
    // message or the wait cursor would stay over the box.
    QGuiApplication::restoreOverrideCursor();
    showUserMessage(this, check.message());
}

// Only fills the line; the choice takes effect on OK. When chooseLogbookFile_ is set, it supplies
// the path in place of the file dialog.
void OptionsDialog::chooseLogbookFile()
{
    const QString current = logbookLine_->text().trimmed();
    QString path;
    if (chooseLogbookFile_) {
        path = chooseLogbookFile_(current);
    } else {
        // A file that does not exist yet is created on first use.
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Choose Logbook"),
                                            current.contains(QStringLiteral("://")) ? QString() : current,
                                            QStringLiteral("Logbooks (*.sqlite);;All files (*)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    // An empty path means the choice was cancelled, and the line keeps its text. Qt returns paths
    // with forward slashes, hence the conversion.
    if (!path.isEmpty()) {
        logbookLine_->setText(QDir::toNativeSeparators(path));
        logbookLine_->setCursorPosition(0);
    }
}

// Returns false only for text that cannot be read as a logbook location; the settings are then
// unchanged and the focus is back on the line.
bool OptionsDialog::takeLogbookChoice()
{
    // If a default logbook's name were stored just because it was shown, it would become a fixed
    // choice, and a later change of the variable would have no effect.
    const QString text = logbookLine_->text().trimmed();
    // Left as shown: the choice stays as it was (the variable or the default
    // still apply when nothing was chosen).
    if (text == shownLogbook_)
        return true;
    // An emptied line is not parsed but stored as it is: that is how the user withdraws an earlier
    // choice.
    if (!text.isEmpty()) {
        const LogbookLocationChoice parsed = parseLogbookLocation(text);
        if (!parsed.location) {
            showUserMessage(this, UserMessage{parsed.error, windowTitle(), MessageIcon::Exclamation});
            logbookLine_->setFocus();
            return false;
        }
    }
    settings_.LogbookChoice = text;
    saveLogbookChoice(settings_);
    return true;
}

// The logbook comes first because it is the one step that can refuse; a refused OK therefore
// changes no setting and leaves the window open.
void OptionsDialog::accept()
{
    if (!takeLogbookChoice())
        return;
    // The same number and trimmed text as in checkPort(), so the device that was checked is the
    // one stored.
    PortChoice::chosen(chosenPort_, deviceBox_->currentText().trimmed()).storeIn(settings_);
    settings_.VerifyAfterProgramming = readBackBox_->isChecked();
    settings_.BackupBeforeProgramming = backupBox_->isChecked();
    settings_.KeepLineLog = lineLogBox_->isChecked();
    settings_.ReplyTimeoutMs = replyTimeoutBox_->value();
    QDialog::accept();
}

}  // namespace keelwise
