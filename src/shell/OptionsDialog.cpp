#include "shell/OptionsDialog.h"

#include "link/PortChoice.h"
#include "link/SerialDeviceChoices.h"
#include "link/SerialLink.h"
#include "model/DisplayLookups.h"
#include "shell/common/DialogPlacement.h"
#include "shell/common/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace keelwise {

OptionsDialog::OptionsDialog(ProgramSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), settings_(settings)
{
    setObjectName(QStringLiteral("frmKWOptions"));
    setWindowTitle(QStringLiteral("Keelwise Options"));

    auto* f3CommPort = new QGroupBox(QStringLiteral("Comms Port"), this);
    f3CommPort->setObjectName(QStringLiteral("f3CommPort"));
    auto* commLayout = new QGridLayout(f3CommPort);
    for (int k = 1; k <= 4; ++k) {
        auto* option = new QRadioButton(QStringLiteral("Com &") + QString::number(k), f3CommPort);
        option->setObjectName(QStringLiteral("optComm") + QString::number(k));
        auto* device = new QLabel(comPortDeviceName(k), f3CommPort);
        device->setObjectName(QStringLiteral("labCommDevice") + QString::number(k));
        device->setForegroundRole(QPalette::PlaceholderText);
        optComm[std::size_t(k)] = option;
        labCommDevice[std::size_t(k)] = device;
        commLayout->addWidget(option, k - 1, 0);
        commLayout->addWidget(device, k - 1, 1);
        connect(option, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on)
                choosePort(k);
        });
    }
    auto* labDevice = new QLabel(QStringLiteral("De&vice"), f3CommPort);
    comDevice = new QComboBox(f3CommPort);
    comDevice->setObjectName(QStringLiteral("comDevice"));
    comDevice->setEditable(true);
    comDevice->setInsertPolicy(QComboBox::NoInsert);
    comDevice->setMinimumContentsLength(14);
    // The typing goes to the box's own line, which a buddy does not name.
    comDevice->lineEdit()->setAccessibleName(QStringLiteral("Device"));
    labDevice->setBuddy(comDevice);
    commLayout->addWidget(labDevice, 4, 0);
    commLayout->addWidget(comDevice, 4, 1);

    auto* f3size = new QGroupBox(QStringLiteral("Default System Size"), this);
    f3size->setObjectName(QStringLiteral("f3size"));
    auto* sizeLayout = new QVBoxLayout(f3size);
    for (int n = 1; n <= 4; ++n) {
        auto* option = new QRadioButton(systemSizeCaptions()[std::size_t(n - 1)], f3size);
        option->setObjectName(QStringLiteral("optNoSlots") + QString::number(n));
        optNoSlots[std::size_t(n)] = option;
        sizeLayout->addWidget(option);
    }
    optNoSlots[4]->setChecked(true);

    auto* f3digits = new QGroupBox(QStringLiteral("Digits"), this);
    f3digits->setObjectName(QStringLiteral("f3digits"));
    auto* digitsLayout = new QVBoxLayout(f3digits);
    for (int d = 0; d < 2; ++d) {
        auto* option = new QRadioButton(numberingCaptions()[std::size_t(d)], f3digits);
        option->setObjectName(QStringLiteral("optExtDigit") + QString::number(d));
        optExtDigit[std::size_t(d)] = option;
        digitsLayout->addWidget(option);
    }
    optExtDigit[1]->setChecked(true);
    digitsLayout->addStretch(1);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &OptionsDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(f3CommPort, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(f3size, 1, 0);
    grid->addWidget(f3digits, 1, 1);

    setTabOrder(cmdCancel, cmdOK);
    setTabOrder(cmdOK, optComm[1]);
    for (int k = 1; k < 4; ++k)
        setTabOrder(optComm[std::size_t(k)], optComm[std::size_t(k + 1)]);
    setTabOrder(optComm[4], comDevice);
    setTabOrder(comDevice, optNoSlots[4]);
    for (int n = 4; n > 1; --n)
        setTabOrder(optNoSlots[std::size_t(n)], optNoSlots[std::size_t(n - 1)]);
    setTabOrder(optNoSlots[1], optExtDigit[0]);
    setTabOrder(optExtDigit[0], optExtDigit[1]);

    setFixedSize(twips::size(4020, 3705).expandedTo(sizeHint()));
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // The list is read again each time: adapters come and go.
    const QString current = PortChoice::fromSettings(settings_).device();
    comDevice->clear();
    for (const SerialDeviceChoice& choice : availableSerialDevices()) {
        comDevice->addItem(choice.device);
        comDevice->setItemData(comDevice->count() - 1, choice.description, Qt::ToolTipRole);
    }
    if (settings_.CommPortNumber >= 1 && settings_.CommPortNumber <= 4)
        optComm[std::size_t(settings_.CommPortNumber)]->setChecked(true);
    chosenPort_ = settings_.CommPortNumber;
    comDevice->setCurrentText(current);
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void OptionsDialog::choosePort(int port)
{
    chosenPort_ = port;
    comDevice->setCurrentText(comPortDeviceName(port));
}

void OptionsDialog::accept()
{
    PortChoice::chosen(chosenPort_, comDevice->currentText().trimmed()).storeIn(settings_);
    QDialog::accept();
}

}  // namespace keelwise
