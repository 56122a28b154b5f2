/*
 * Edits the system record in place: choosing a size or numbering, or clicking a flag box, writes
 * to the host's configuration at once. The ship's name is written later, when its box is left,
 * when storeShown() runs or before the notes open. reload() goes the other way and fills the
 * controls, with refreshing_ keeping the radio buttons from reporting that as a choice. A size
 * choice and a reload both end by telling the host that the record ranges changed, after the
 * configuration has been brought up to date.
 */
#include "editors/SystemWindow.h"

#include "editors/EntryBoxes.h"
#include "editors/EntryValidator.h"
#include "editors/NotesDialog.h"
#include "model/EntryRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace keelwise {

SystemWindow::SystemWindow(EditorHost& host, QWidget* parent)
    : EditorWindow(host, QStringLiteral("frmSystem"), QStringLiteral("System"), QSize(5700, 4305), parent)
{
    auto* contents = new QWidget;

    auto* sizeFrame = new QGroupBox(QStringLiteral("S&ystem Size"), contents);
    auto* sizeLayout = new QVBoxLayout(sizeFrame);
    // n is the slot count itself, so the captions are read at n - 1 and entry 0 of sizeOptions_
    // stays null.
    for (int n = 1; n <= Configuration::MaxSlots; ++n) {
        auto* option = new QRadioButton(systemSizeCaptions()[std::size_t(n - 1)], sizeFrame);
        option->setObjectName(QStringLiteral("optNoSlots") + QString::number(n));
        sizeOptions_[std::size_t(n)] = option;
        sizeLayout->addWidget(option);
        // toggled reports both buttons of a change: going from 2 to 3 slots emits off for 2 and on
        // for 3, and only the second may set the size.
        connect(option, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on && !refreshing_)
                onSizeChosen(n);
        });
    }

    auto* dialFrame = new QGroupBox(QStringLiteral("&Dial"), contents);
    auto* dialLayout = new QVBoxLayout(dialFrame);
    for (int d = 0; d < 2; ++d) {
        auto* option = new QRadioButton(numberingCaptions()[std::size_t(d)], dialFrame);
        option->setObjectName(QStringLiteral("optExtDigit") + QString::number(d));
        numberingOptions_[std::size_t(d)] = option;
        dialLayout->addWidget(option);
        connect(option, &QRadioButton::toggled, this, [this, d](bool on) {
            if (on && !refreshing_)
                onNumberingChosen(d);
        });
    }

    auto* loggingFrame = new QGroupBox(QStringLiteral("&Logging"), contents);
    auto* loggingLayout = new QVBoxLayout(loggingFrame);
    for (int i = 0; i < LoggingBoxCount; ++i) {
        auto* box = new QCheckBox(loggingBoxCaptions()[std::size_t(i)], loggingFrame);
        box->setObjectName(QStringLiteral("chkLogging") + QString::number(i));
        loggingBoxes_[std::size_t(i)] = box;
        loggingLayout->addWidget(box);
        // setChecked() does not emit clicked, so reload() needs no guard for these boxes. The
        // this-> is required because the constructor's parameter hides host().
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            this->host().markChanged();
            setFlagBit(this->host().configuration().System.LoggingFlags, LoggingBoxBits[std::size_t(i)], on);
        });
    }
    // The AND-format box is only for exchanges started with ANDFORMAT; its bit
    // is kept either way.
    loggingBoxes_[AndFormatLoggingBox]->setVisible(host.settings().AndFormatSwitch);

    auto* pinFrame = new QGroupBox(QStringLiteral("&Pin ID"), contents);
    auto* pinLayout = new QVBoxLayout(pinFrame);
    for (int i = 0; i < PinIdBoxCount; ++i) {
        auto* box = new QCheckBox(pinIdBoxCaptions()[std::size_t(i)], pinFrame);
        box->setObjectName(QStringLiteral("chkPinID") + QString::number(i));
        pinIdBoxes_[std::size_t(i)] = box;
        pinLayout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            this->host().markChanged();
            setFlagBit(this->host().configuration().System.PinIdFlags, PinIdBoxBits[std::size_t(i)], on);
        });
    }
    pinLayout->addStretch(1);

    auto* shipFrame = new QGroupBox(QStringLiteral("&Ship"), contents);
    auto* labName = new QLabel(QStringLiteral("&Name"), shipFrame);
    shipNameBox_ = new QLineEdit(shipFrame);
    shipNameBox_->setObjectName(QStringLiteral("txtShipName"));
    applyEntryRule(shipNameBox_, {EntryCharacters::Text, int(decltype(SystemRecord::ShipName)::Width)}, host);
    labName->setBuddy(shipNameBox_);
    notesButton_ = new QPushButton(QStringLiteral("N&otes..."), shipFrame);
    notesButton_->setObjectName(QStringLiteral("cmdNotes"));
    auto* shipLayout = new QHBoxLayout(shipFrame);
    shipLayout->addWidget(labName);
    shipLayout->addWidget(shipNameBox_, 1);
    shipLayout->addWidget(notesButton_);
    connect(shipNameBox_, &QLineEdit::textEdited, this, [this] { this->host().markChanged(); });
    // Typing only marks the change; the text reaches the record here.
    onLeave(shipNameBox_, [this] { storeShipName(this->host().configuration(), shipNameBox_->text()); });
    connect(notesButton_, &QPushButton::clicked, this, &SystemWindow::openNotes);

    auto* grid = new QGridLayout(contents);
    grid->addWidget(sizeFrame, 0, 0);
    grid->addWidget(loggingFrame, 0, 1);
    grid->addWidget(dialFrame, 1, 0);
    grid->addWidget(pinFrame, 1, 1);
    grid->addWidget(shipFrame, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    setContents(contents);
    // Runs last because it fills all the controls. The host therefore gets recordRangesChanged()
    // while this constructor is still running.
    reload();
}

void SystemWindow::reload()
{
    Configuration& config = host().configuration();
    refreshing_ = true;
    const int slotCount = config.usedSlots();
    // A count below 1 leaves the options as they are, since entry 0 holds no button.
    if (slotCount >= 1)
        sizeOptions_[std::size_t(slotCount)]->setChecked(true);
    numberingOptions_[config.isThreeDigit() ? 1 : 0]->setChecked(true);
    for (int i = 0; i < LoggingBoxCount; ++i)
        loggingBoxes_[std::size_t(i)]->setChecked(config.System.LoggingFlags & LoggingBoxBits[std::size_t(i)]);
    for (int i = 0; i < PinIdBoxCount; ++i)
        pinIdBoxes_[std::size_t(i)]->setChecked(config.System.PinIdFlags & PinIdBoxBits[std::size_t(i)]);
    shipNameBox_->setText(config.System.ShipName.text());
    refreshing_ = false;
    // The muted handlers applied nothing, so the limits and the ranges are passed on here, without
    // markChanged().
    config.applyNumberingLimits();
    host().recordRangesChanged();
}

// The name is all there is to store: the other controls write their values when they are clicked.
void SystemWindow::storeShown()
{
    storeShipName(host().configuration(), shipNameBox_->text());
}

void SystemWindow::onSizeChosen(int slotCount)
{
    host().markChanged();
    // Set before the ranges are announced, so that a record count read in answer is the new one.
    host().configuration().setSlotCount(slotCount);
    host().recordRangesChanged();
}

// extDigits is the option's index, 0 or 1; reload() ticks option 1 for three-digit numbering.
void SystemWindow::onNumberingChosen(int extDigits)
{
    host().markChanged();
    host().configuration().setNumbering(extDigits);
}

void SystemWindow::openNotes()
{
    // openNotes() can be called while the name is still being typed, so the name is stored before
    // the dialog gets the host.
    storeShipName(host().configuration(), shipNameBox_->text());
    NotesDialog dialog(host(), this);
    dialog.exec();
}

}  // namespace keelwise
