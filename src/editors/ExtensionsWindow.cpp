/*
 * Edits one extension record at a time in a form of number boxes, feature boxes, lists and member
 * boxes. load copies a record from the configuration into the controls and store writes them back;
 * in between, an edit lives in the controls and just sets the changed flag. The feature boxes and
 * the class list drive each other: a toggled feature selects a class, and a selected class may set
 * the features. classUpdate_ breaks that circle while code, not the user, sets the boxes.
 */
#include "editors/ExtensionsWindow.h"

#include "editors/EntryValidator.h"
#include "model/BuiltinTables.h"
#include "model/ClassRules.h"
#include "model/DisplayLookups.h"
#include "model/EntryRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace keelwise {

namespace {

// Room for the widest number a box takes.
void fitNumberBox(QLineEdit* box, int digits)
{
    // Three digits give the width of four zeros plus 12 pixels, measured in the box's own font.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 12);
}

// The extension number, the PIN ID and the members: three digits.
constexpr int NumberDigits = 3;
constexpr int MemberDigits = 3;

}  // namespace

ExtensionsWindow::ExtensionsWindow(EditorHost& host, QWidget* parent)
    : RecordEditor(host, QStringLiteral("frmExts"), QStringLiteral("Extensions"), QSize(6345, 5775),
                   QStringLiteral("scrollExts"), 8, parent)
{
    // The order matters: the controls must exist before the lists are filled, and the lists must
    // be filled before a record is shown, because load selects their entries by index.
    buildControls();
    applyRecordRange();
    fillLists();
    showRecord();
}

void ExtensionsWindow::buildControls()
{
    auto* contents = new QWidget;

    // "Name": the name and the extension number.
    auto* nameFrame = new QGroupBox(QStringLiteral("Name"), contents);
    nameBox_ = recordNameBox(int(decltype(ExtensionRecord::Name)::Width), nameFrame);
    nameBox_->setAccessibleName(QStringLiteral("Name"));
    auto* labExtNo = new QLabel(QStringLiteral("Ext No"), nameFrame);
    extNoBox_ = new QLineEdit(nameFrame);
    extNoBox_->setObjectName(QStringLiteral("txtExtNo"));
    fitNumberBox(extNoBox_, NumberDigits);
    labExtNo->setBuddy(extNoBox_);
    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(nameBox_, 1);
    nameLayout->addWidget(labExtNo);
    nameLayout->addWidget(extNoBox_);

    // "PIN ID": the number and the holder's name.
    auto* pinFrame = new QGroupBox(QStringLiteral("PIN ID"), contents);
    pinNoBox_ = new QLineEdit(pinFrame);
    pinNoBox_->setObjectName(QStringLiteral("txtPinNo"));
    pinNoBox_->setAccessibleName(QStringLiteral("PIN ID"));
    fitNumberBox(pinNoBox_, NumberDigits);
    pinNameLabel_ = new QLabel(pinFrame);
    pinNameLabel_->setObjectName(QStringLiteral("labPinName"));
    pinNameLabel_->setMinimumWidth(pinNameLabel_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")));
    auto* pinLayout = new QHBoxLayout(pinFrame);
    pinLayout->addWidget(pinNoBox_);
    pinLayout->addWidget(pinNameLabel_, 1);

    // "Features": the eleven boxes, the class list and "New...".
    auto* featureFrame = new QGroupBox(QStringLiteral("Features"), contents);
    auto* featureLayout = new QGridLayout(featureFrame);
    const auto& featureNames = extensionFeatureNames();
    for (int k = 0; k < FeatureCount; ++k) {
        // Six boxes go down a column: feature 5 lands in row 5 of column 0, feature 6 in row 0 of
        // column 1. The class row below therefore sits in row 6 and spans both columns.
        auto* box = new QCheckBox(featureNames[std::size_t(k)], featureFrame);
        box->setObjectName(QStringLiteral("chkFeature") + QString::number(k));
        featureBoxes_[std::size_t(k)] = box;
        featureLayout->addWidget(box, k % 6, k / 6);
        // toggled also fires when code calls setChecked, so the class and the enabled states
        // follow every change. clicked fires for the user's action and not for setChecked, so
        // showing a record does not mark the document changed.
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) { onFeatureToggled(k, on); });
        connect(box, &QCheckBox::clicked, this, [this, k] { onFeatureClicked(k); });
    }
    auto* labCOS = new QLabel(QStringLiteral("Class of Service"), featureFrame);
    classList_ = new QComboBox(featureFrame);
    classList_->setObjectName(QStringLiteral("comCOS"));
    classList_->setMinimumContentsLength(16);
    classList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    labCOS->setBuddy(classList_);
    newClassButton_ = new QPushButton(QStringLiteral("New..."), featureFrame);
    newClassButton_->setObjectName(QStringLiteral("Command1"));
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(labCOS);
    classRow->addWidget(classList_, 1);
    classRow->addWidget(newClassButton_);
    featureLayout->addLayout(classRow, 6, 0, 1, 2);
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the list or
    // loading a record does not reach the changed flag.
    connect(classList_, &QComboBox::activated, this, [this](int index) {
        applyClassSelection(index);
        this->host().markChanged();
    });
    connect(newClassButton_, &QPushButton::clicked, this, &ExtensionsWindow::askNewClass);

    // "Groups": group type with its members, pick-up group with its members.
    auto* groupFrame = new QGroupBox(QStringLiteral("Groups"), contents);
    auto* labGroup = new QLabel(QStringLiteral("Group Type"), groupFrame);
    groupTypeList_ = new QComboBox(groupFrame);
    groupTypeList_->setObjectName(QStringLiteral("comGroup"));
    groupTypeList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    groupTypeList_->addItems(groupKindNames());
    labGroup->setBuddy(groupTypeList_);
    groupMembers_ = new MemberList(host(), entryMemory(), QStringLiteral("txtGroup"), QStringLiteral("Group Member"),
                              MemberDigits, groupFrame);
    pickUpBox_ = new QCheckBox(QStringLiteral("PickUp Group"), groupFrame);
    pickUpBox_->setObjectName(QStringLiteral("chkPickUp"));
    pickUpMembers_ = new MemberList(host(), entryMemory(), QStringLiteral("txtPickup"),
                               QStringLiteral("PickUp Member"), MemberDigits, groupFrame);
    auto* groupLayout = new QGridLayout(groupFrame);
    groupLayout->addWidget(labGroup, 0, 0);
    groupLayout->addWidget(groupTypeList_, 1, 0);
    groupLayout->addWidget(pickUpBox_, 1, 1);
    for (int i = 0; i < MemberList::BoxCount; ++i) {
        fitNumberBox(groupMembers_->box(i), MemberDigits);
        fitNumberBox(pickUpMembers_->box(i), MemberDigits);
        groupLayout->addWidget(groupMembers_->box(i), 2 + i, 0, Qt::AlignLeft);
        groupLayout->addWidget(pickUpMembers_->box(i), 2 + i, 1, Qt::AlignLeft);
    }
    // The member boxes take rows 2 to 1 + BoxCount; the empty row after them takes the spare
    // height and keeps the boxes together at the top.
    groupLayout->setRowStretch(2 + MemberList::BoxCount, 1);
    connect(groupTypeList_, &QComboBox::activated, this, [this] {
        this->host().markChanged();
        updateEnabledStates();
    });
    connect(pickUpBox_, &QCheckBox::clicked, this, [this] {
        this->host().markChanged();
        updateEnabledStates();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(nameFrame);
    left->addWidget(pinFrame);
    left->addWidget(equipmentFrame());
    left->addWidget(featureFrame);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(contents);
    layout->addLayout(left, 1);
    layout->addWidget(groupFrame);

    // Number boxes: digits only, an accepted key is an edit that clears the
    // red mark of the record check.
    for (QLineEdit* box : {extNoBox_, pinNoBox_}) {
        applyEntryRule(box, {EntryCharacters::Digits, NumberDigits}, host());
        entryMemory().watch(box);
        // textEdited is not emitted for setText, so load and a restored undo text leave the
        // changed flag alone.
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            this->host().markChanged();
            markInvalid(box, false);
        });
    }
    // The undo text is fetched when the box is left, not now, since it changes with each record
    // shown. A refused extension number takes the focus back; a refused PIN ID is just replaced by
    // its undo text.
    onLeave(extNoBox_, [this] { checkExtNoOnLeave(extNoBox_, this->host(), entryMemory().undoText(extNoBox_)); });
    onLeave(pinNoBox_, [this] { onPinBoxLeft(); });

    setTabOrder(nameBox_, extNoBox_);
    setTabOrder(extNoBox_, pinNoBox_);
    setTabOrder(pinNoBox_, equipmentBox());
    // Each call puts one control straight after the previous one, so the chain has to be built
    // from front to back. A new control needs its place here as well as in the layout.
    QWidget* previous = equipmentBox();
    for (QWidget* next : std::initializer_list<QWidget*>{
             featureBoxes_[0], featureBoxes_[1], featureBoxes_[2], featureBoxes_[3], featureBoxes_[4], featureBoxes_[5],
             featureBoxes_[6], featureBoxes_[7], featureBoxes_[8], featureBoxes_[9], featureBoxes_[10], classList_,
             newClassButton_, groupTypeList_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* box : groupMembers_->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, pickUpBox_);
    previous = pickUpBox_;
    for (QLineEdit* box : pickUpMembers_->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }

    // Comes last because it sizes the window from the finished layout, and because the command
    // field is added to these contents.
    setContents(contents);
}

int ExtensionsWindow::recordCount() const
{
    return host().configuration().extensionCount();
}

// Both lists fall back to their default entries here, so a record has to be loaded afterwards to
// show its own choice. The blockers keep clearing and refilling from sending index changes.
void ExtensionsWindow::fillLists()
{
    const Configuration& config = host().configuration();
    {
        const QSignalBlocker blocker(classList_);
        classList_->clear();
        classList_->addItems(classNames(config));
        classList_->setCurrentIndex(ClassCustom);
    }
    {
        const QSignalBlocker blocker(groupTypeList_);
        groupTypeList_->clear();
        groupTypeList_->addItems(groupKindNames());
        groupTypeList_->setCurrentIndex(GroupNone);
    }
    newClassButton_->setEnabled(config.canAppendClass());
}

void ExtensionsWindow::reload()
{
    // The configuration may hold other classes now. The list has to match them before the base
    // class goes on with the record.
    fillLists();
    RecordEditor::reload();
}

void ExtensionsWindow::load(int index)
{
    const Configuration& config = host().configuration();
    const ExtensionRecord& ext = config.Extensions.at(std::size_t(index));
    // The old value is put back at the end instead of false, so that a nested call cannot end the
    // guard of its caller: applyClassSelection runs inside this one through selectClass.
    const bool previous = classUpdate_;
    classUpdate_ = true;
    for (int k = 0; k < FeatureCount; ++k)
        featureBoxes_[std::size_t(k)]->setChecked(isOn(ext.Features[std::size_t(k)]));
    extNoBox_->setText(QString::number(ext.ExtNo));
    nameBox_->setText(ext.Name.text());
    // Runs after the record's own features are set, so when classToCopy finds a class, that
    // class's features replace them in the boxes, and the next store writes those into the record.
    selectClass(classListIndexFor(config, ext.ClassOfService));
    {
        const QSignalBlocker blocker(groupTypeList_);
        groupTypeList_->setCurrentIndex(groupListIndexFor(ext.GroupType));
    }
    pickUpBox_->setChecked(isOn(ext.PickUpEnabled));
    pinNoBox_->setText(QString::number(ext.PinId));
    pinNameLabel_->setText(pinNameShown(config, ext.PinId));
    groupMembers_->load(ext.GroupMembers);
    pickUpMembers_->load(ext.PickUpMembers);
    markInvalid(extNoBox_, false);
    markInvalid(pinNoBox_, false);
    classUpdate_ = previous;
    // Needed even though the boxes have signals: the group type was set silently, and setChecked
    // on a box that already has that state emits nothing.
    updateEnabledStates();
}

void ExtensionsWindow::store(int index)
{
    ExtensionRecord& ext = host().configuration().Extensions.at(std::size_t(index));
    ext.ExtNo = numberBoxValue(extNoBox_->text());
    ext.Name.setText(nameBox_->text());
    // An empty selection has index -1, which is stored as 0. Other indexes are stored as they are,
    // so the order of the list entries is part of the stored data.
    ext.ClassOfService = std::int16_t(std::max(classList_->currentIndex(), 0));
    ext.GroupType = std::int16_t(std::max(groupTypeList_->currentIndex(), 0));
    ext.PickUpEnabled = pickUpBox_->isChecked() ? FlagOn : FlagOff;
    ext.PinId = numberBoxValue(pinNoBox_->text());
    groupMembers_->store(ext.GroupMembers);
    pickUpMembers_->store(ext.PickUpMembers);
    for (int k = 0; k < FeatureCount; ++k)
        ext.Features[std::size_t(k)] = featureBoxes_[std::size_t(k)]->isChecked() ? FlagOn : FlagOff;
}

bool ExtensionsWindow::checkRecord()
{
    // Both boxes are tested before the result is formed, so two bad entries are both marked in one
    // pass. A good entry loses an earlier mark.
    const bool extNoOk = isValidExtNoBox(host().configuration(), extNoBox_->text());
    const bool pinOk = isValidPinIdEntry(pinNoBox_->text());
    markInvalid(extNoBox_, !extNoOk);
    markInvalid(pinNoBox_, !pinOk);
    return extNoOk && pinOk;
}

void ExtensionsWindow::onFeatureToggled(int index, bool on)
{
    // While a class or a record is being put into the boxes, a toggle must not choose a class
    // again. The enabled states below are still updated, since a class can switch the extension
    // itself on or off.
    if (!classUpdate_)
        selectClass(classAfterFeatureChange(index, on));
    if (index == FeatureExtensionEnabled)
        updateEnabledStates();
}

void ExtensionsWindow::onFeatureClicked(int /*index*/)
{
    host().markChanged();
}

void ExtensionsWindow::selectClass(int index)
{
    {
        const QSignalBlocker blocker(classList_);
        classList_->setCurrentIndex(index);
    }
    // Called directly because the list's own handler listens to activated, which setCurrentIndex
    // does not emit.
    applyClassSelection(index);
}

void ExtensionsWindow::applyClassSelection(int index)
{
    const Configuration& config = host().configuration();
    const ClassOfServiceRecord* cls = classToCopy(config, index);
    // Without a class to copy, the boxes keep what they show.
    if (!cls)
        return;
    const bool previous = classUpdate_;
    classUpdate_ = true;
    for (int k = 0; k < FeatureCount; ++k)
        featureBoxes_[std::size_t(k)]->setChecked(isOn(cls->Features[std::size_t(k)]));
    classUpdate_ = previous;
}

void ExtensionsWindow::updateEnabledStates()
{
    // Box 0 is left out of the loop, and the name, the extension number and the class list are not
    // touched, so they stay usable. The group members also need a group type above GroupNone, and
    // the pick-up members a checked pick-up box.
    const bool enabled = featureBoxes_[FeatureExtensionEnabled]->isChecked();
    for (int k = 1; k < FeatureCount; ++k)
        featureBoxes_[std::size_t(k)]->setEnabled(enabled);
    groupTypeList_->setEnabled(enabled);
    groupMembers_->setEnabled(enabled && groupTypeList_->currentIndex() > GroupNone);
    pickUpBox_->setEnabled(enabled);
    pickUpMembers_->setEnabled(enabled && pickUpBox_->isChecked());
    pinNoBox_->setEnabled(enabled);
}

void ExtensionsWindow::onPinBoxLeft()
{
    // The name label follows an accepted number at once, before the record is stored. On a refusal
    // it is left as it was, and setText puts the number back without marking an edit.
    if (isValidPinIdEntry(pinNoBox_->text()))
        pinNameLabel_->setText(pinNameShown(host().configuration(), pinNoBox_->text().toInt()));
    else
        pinNoBox_->setText(entryMemory().undoText(pinNoBox_));
}

void ExtensionsWindow::askNewClass()
{
    // The dialog lives on the stack, and the validator installed below is a child of its line box,
    // so both are gone when this returns. Cancelling adds nothing.
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("New Class"));
    dialog.setLabelText(QStringLiteral("Please enter the name of the class"));
    dialog.setTextValue(QString());
    // The name box takes what a class's name can hold, as every name box does.
    if (auto* box = dialog.findChild<QLineEdit*>())
        applyEntryRule(box, {EntryCharacters::Text, int(decltype(ClassOfServiceRecord::Name)::Width)}, host());
    if (dialog.exec() == QDialog::Accepted)
        addClass(dialog.textValue());
}

bool ExtensionsWindow::addClass(const QString& name)
{
    Configuration& config = host().configuration();
    // Returns false with nothing changed when the name is empty or the configuration takes no more
    // classes.
    if (name.isEmpty() || !config.canAppendClass())
        return false;
    ClassOfServiceRecord cls;
    cls.Name.setText(name);
    // The new class takes its features from the boxes as they stand, stored or not, so selecting
    // it below does not alter what is shown.
    for (int k = 0; k < FeatureCount; ++k)
        cls.Features[std::size_t(k)] = featureBoxes_[std::size_t(k)]->isChecked() ? FlagOn : FlagOff;
    config.appendClass(cls);
    host().markChanged();
    classList_->addItem(cls.Name.text());
    // The class number is used as the list position: with LastClass 5, the item just added has to
    // be the sixth row. The extension record itself gets the class when store next runs.
    selectClass(config.LastClass);
    // The class just added may have been the last one that fits.
    newClassButton_->setEnabled(config.canAppendClass());
    return true;
}

}  // namespace keelwise
