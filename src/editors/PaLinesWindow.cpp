/*
 * Shows one public-address record in a form and writes it back. The RecordEditor base drives it
 * through the overrides: recordCount gives the number of lines, load copies a record into the
 * boxes and store copies the boxes into the record. User clicks mark the document changed at once,
 * but the record itself waits for store. The enabled box also decides whether the access digits
 * can be ticked.
 */
#include "editors/PaLinesWindow.h"

#include "model/Configuration.h"
#include "model/RecordTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace keelwise {

PaLinesWindow::PaLinesWindow(EditorHost& host, QWidget* parent)
    : RecordEditor(host, QStringLiteral("frmPAs"), QStringLiteral("Public Address Lines"), QSize(6345, 2955),
                   QStringLiteral("scrollPA"), 1, parent)
{
    // The boxes must exist before a record is shown, as load writes to them. These calls belong in
    // this constructor because virtual calls made while RecordEditor is being constructed would
    // not reach the overrides here.
    buildControls();
    applyRecordRange();
    showRecord();
}

void PaLinesWindow::buildControls()
{
    auto* contents = new QWidget;

    auto* nameFrame = new QGroupBox(QStringLiteral("PA Name"), contents);
    enabledBox_ = new QCheckBox(QStringLiteral("Enabled"), nameFrame);
    enabledBox_->setObjectName(QStringLiteral("chkEnabled"));
    auto* labName = new QLabel(QStringLiteral("Name"), nameFrame);
    nameBox_ = recordNameBox(int(decltype(PaLineRecord::Name)::Width), nameFrame);
    labName->setBuddy(nameBox_);
    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(enabledBox_);
    nameLayout->addSpacing(12);
    nameLayout->addWidget(labName);
    nameLayout->addWidget(nameBox_, 1);

    auto* accessFrame = new QGroupBox(QStringLiteral("Access Digit  [6+]"), contents);
    auto* accessLayout = new QGridLayout(accessFrame);
    for (int a = 0; a < AccessBoxCount; ++a) {
        auto* box = new QCheckBox(paAccessCaption(a), accessFrame);
        box->setObjectName(QStringLiteral("chkAccess") + QString::number(a));
        accessBoxes_[std::size_t(a)] = box;
        accessLayout->addWidget(box, 0, a);
        // clicked, unlike toggled, is not emitted by setChecked, so loading a record does not mark
        // the document changed.
        connect(box, &QCheckBox::clicked, this, [this] { this->host().markChanged(); });
    }

    auto* top = new QHBoxLayout;
    top->addWidget(equipmentFrame());
    top->addWidget(nameFrame, 1);
    auto* layout = new QVBoxLayout(contents);
    layout->addLayout(top);
    layout->addWidget(accessFrame);
    layout->addStretch(1);

    connect(enabledBox_, &QCheckBox::clicked, this, [this] {
        this->host().markChanged();
        updateEnabledStates();
    });
    // This window's equipment-number box keeps the cursor where it is put.
    equipmentBox()->removeEventFilter(&entryMemory());

    // Tab goes from the equipment number to Enabled, Name and then the access digits from left to
    // right.
    QWidget* previous = equipmentBox();
    for (QWidget* next : std::initializer_list<QWidget*>{enabledBox_, nameBox_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QCheckBox* box : accessBoxes_) {
        setTabOrder(previous, box);
        previous = box;
    }

    setContents(contents);
}

int PaLinesWindow::recordCount() const
{
    return host().configuration().paLineCount();
}

void PaLinesWindow::load(int index)
{
    const PaLineRecord& pa = host().configuration().PaLines.at(std::size_t(index));
    for (int a = 0; a < AccessBoxCount; ++a)
        accessBoxes_[std::size_t(a)]->setChecked(isOn(pa.AccessDigits[std::size_t(a)]));
    nameBox_->setText(pa.Name.text());
    enabledBox_->setChecked(isOn(pa.Enabled));
    // setChecked emits no clicked signal, so the handler that would do this has not run.
    updateEnabledStates();
}

void PaLinesWindow::store(int index)
{
    PaLineRecord& pa = host().configuration().PaLines.at(std::size_t(index));
    pa.Name.setText(nameBox_->text());
    // Ticks are stored from disabled boxes as well, so a line switched off keeps its access digits
    // for when it is enabled again.
    for (int a = 0; a < AccessBoxCount; ++a)
        pa.AccessDigits[std::size_t(a)] = accessBoxes_[std::size_t(a)]->isChecked() ? FlagOn : FlagOff;
    pa.Enabled = enabledBox_->isChecked() ? FlagOn : FlagOff;
}

void PaLinesWindow::updateEnabledStates()
{
    for (QCheckBox* box : accessBoxes_)
        box->setEnabled(enabledBox_->isChecked());
}

}  // namespace keelwise
