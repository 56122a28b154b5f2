/*
 * Shows one record of a table at a time, storing the record it leaves and loading the one it goes
 * to. A number typed in the box only sets the scroll bar, whose signal then runs the check, the
 * store and the load. current_ is the record on screen; the box and the bar return to it when a
 * move is refused. This constructor loads nothing, so a derived window calls applyRecordRange()
 * and then showRecord() once its controls exist.
 */
#include "editors/RecordEditor.h"

#include "model/StatusMessages.h"
#include "model/EntryRules.h"
#include "editors/EntryValidator.h"
#include "shell/common/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace keelwise {

RecordEditor::RecordEditor(EditorHost& host, const QString& objectName, const QString& caption, QSize twipsSize,
                           const QString& scrollObjectName, int largeStep, QWidget* parent)
    : EditorWindow(host, objectName, caption, twipsSize, parent), memory_(new EntryMemory(this))
{
    equipmentFrame_ = new QGroupBox(QStringLiteral("Equipment Number"));
    equipmentFrame_->setObjectName(QStringLiteral("frameEquipNo"));
    txtEquipNo_ = new QLineEdit(equipmentFrame_);
    txtEquipNo_->setObjectName(QStringLiteral("txtEquipNo"));
    txtEquipNo_->setAccessibleName(QStringLiteral("Equipment Number"));
    txtEquipNo_->setMaximumWidth(txtEquipNo_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    scroll_ = new QScrollBar(Qt::Horizontal, equipmentFrame_);
    scroll_->setObjectName(scrollObjectName);
    scroll_->setAccessibleName(QStringLiteral("Record"));
    scroll_->setMinimum(1);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(largeStep);
    scroll_->setMinimumWidth(twips::toPixels(1500));
    auto* layout = new QHBoxLayout(equipmentFrame_);
    layout->addWidget(txtEquipNo_);
    layout->addWidget(scroll_, 1);
    txtEquipNo_->setText(QString::number(current_));

    memory_->watch(txtEquipNo_, false);
    applyEntryRule(txtEquipNo_, {EntryCharacters::Text, 3}, host);
    // Connected after setMinimum(1), which raises the bar's value from 0 to 1: onScroll() run from
    // this constructor would reach the pure virtual store().
    connect(scroll_, &QScrollBar::valueChanged, this, &RecordEditor::onScroll);
    onLeave(txtEquipNo_, [this] { onEquipmentBoxLeft(); });
    // Return goes to the record as leaving the box does.
    connect(txtEquipNo_, &QLineEdit::returnPressed, this, &RecordEditor::onEquipmentBoxLeft);
}

void RecordEditor::applyRecordRange()
{
    const int count = std::max(recordCount(), 1);
    {
        // With record 12 shown and 8 left, setMaximum() pulls the bar to 8. The blocker keeps
        // onScroll() out, and the code below stores 12 and shows 8 without asking checkRecord().
        const QSignalBlocker blocker(scroll_);
        scroll_->setMaximum(count);
    }
    if (current_ > count) {
        // The table shrank under the record shown: show its last record.
        store(current_);
        current_ = count;
        {
            const QSignalBlocker blocker(scroll_);
            scroll_->setValue(current_);
        }
        txtEquipNo_->setText(QString::number(current_));
        showRecord();
    }
    const bool walk = count >= 2;
    scroll_->setEnabled(walk);
    txtEquipNo_->setEnabled(walk);
}

void RecordEditor::onScroll(int value)
{
    if (settingScroll_)
        return;
    if (!checkRecord()) {
        // setValue() calls onScroll() again at once; the flag makes that inner call return before
        // it checks or stores.
        settingScroll_ = true;
        scroll_->setValue(current_);
        settingScroll_ = false;
        host().showStatus(StatusClear);
        return;
    }
    store(current_);
    txtEquipNo_->setText(QString::number(value));
    current_ = value;
    showRecord();
}

void RecordEditor::showRecord()
{
    load(current_);
    // Has to follow load(), or a refused entry would go back to the previous record's text.
    memory_->rememberShown();
}

void RecordEditor::onEquipmentBoxLeft()
{
    const std::optional<int> index = equipmentNumberEntry(txtEquipNo_->text(), scroll_->minimum(), scroll_->maximum());
    if (index && *index != current_)
        scroll_->setValue(*index);
    // By now a move is over, so the box shows the record reached, or the old one if the entry was
    // unusable or checkRecord() refused.
    txtEquipNo_->setText(QString::number(current_));
}

QLineEdit* RecordEditor::recordNameBox(int characters, QWidget* parent)
{
    QLineEdit* box = newNameBox(QStringLiteral("txtName"), characters, host(), parent);
    memory_->watch(box, false);
    connect(box, &QLineEdit::textEdited, this, [this] { this->host().markChanged(); });
    return box;
}

}  // namespace keelwise
