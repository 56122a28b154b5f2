#include "editors/ExtensionsWindow.h"

#include "config/BuiltinTables.h"
#include "config/ClassRules.h"
#include "config/DisplayLookups.h"
#include "config/EntryRules.h"
#include "editors/EntryValidator.h"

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
    txtName = recordNameBox(int(decltype(ExtensionRecord::Name)::Width), nameFrame);
    txtName->setAccessibleName(QStringLiteral("Name"));
    auto* labExtNo = new QLabel(QStringLiteral("Ext No"), nameFrame);
    txtExtNo = new QLineEdit(nameFrame);
    txtExtNo->setObjectName(QStringLiteral("txtExtNo"));
    fitNumberBox(txtExtNo, NumberDigits);
    labExtNo->setBuddy(txtExtNo);
    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(txtName, 1);
    nameLayout->addWidget(labExtNo);
    nameLayout->addWidget(txtExtNo);

    // "PIN ID": the number and the holder's name.
    auto* pinFrame = new QGroupBox(QStringLiteral("PIN ID"), contents);
    txtPinNo = new QLineEdit(pinFrame);
    txtPinNo->setObjectName(QStringLiteral("txtPinNo"));
    txtPinNo->setAccessibleName(QStringLiteral("PIN ID"));
    fitNumberBox(txtPinNo, NumberDigits);
    labPinName = new QLabel(pinFrame);
    labPinName->setObjectName(QStringLiteral("labPinName"));
    labPinName->setMinimumWidth(labPinName->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")));
    auto* pinLayout = new QHBoxLayout(pinFrame);
    pinLayout->addWidget(txtPinNo);
    pinLayout->addWidget(labPinName, 1);

    // "Features": the eleven boxes, the class list and "New...".
    auto* featureFrame = new QGroupBox(QStringLiteral("Features"), contents);
    auto* featureLayout = new QGridLayout(featureFrame);
    const auto& featureNames = extensionFeatureNames();
    for (int k = 0; k < FeatureCount; ++k) {
        auto* box = new QCheckBox(featureNames[std::size_t(k)], featureFrame);
        box->setObjectName(QStringLiteral("chkFeature") + QString::number(k));
        chkFeature[std::size_t(k)] = box;
        featureLayout->addWidget(box, k % 6, k / 6);
        connect(box, &QCheckBox::toggled, this, [this, k](bool on) { onFeatureToggled(k, on); });
        connect(box, &QCheckBox::clicked, this, [this, k] { onFeatureClicked(k); });
    }
    auto* labCOS = new QLabel(QStringLiteral("Class of Service"), featureFrame);
    comCOS = new QComboBox(featureFrame);
    comCOS->setObjectName(QStringLiteral("comCOS"));
    comCOS->setMinimumContentsLength(16);
    comCOS->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    labCOS->setBuddy(comCOS);
    Command1 = new QPushButton(QStringLiteral("New..."), featureFrame);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(labCOS);
    classRow->addWidget(comCOS, 1);
    classRow->addWidget(Command1);
    featureLayout->addLayout(classRow, 6, 0, 1, 2);
    connect(comCOS, &QComboBox::activated, this, [this](int index) {
        applyClassSelection(index);
        this->host().markChanged();
    });
    connect(Command1, &QPushButton::clicked, this, &ExtensionsWindow::askNewClass);

    // "Groups": group type with its members, pick-up group with its members.
    auto* groupFrame = new QGroupBox(QStringLiteral("Groups"), contents);
    auto* labGroup = new QLabel(QStringLiteral("Group Type"), groupFrame);
    comGroup = new QComboBox(groupFrame);
    comGroup->setObjectName(QStringLiteral("comGroup"));
    comGroup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    comGroup->addItems(groupKindNames());
    labGroup->setBuddy(comGroup);
    txtGroup = new MemberList(host(), entryMemory(), QStringLiteral("txtGroup"), QStringLiteral("Group Member"),
                              MemberDigits, groupFrame);
    chkPickUp = new QCheckBox(QStringLiteral("PickUp Group"), groupFrame);
    chkPickUp->setObjectName(QStringLiteral("chkPickUp"));
    txtPickup = new MemberList(host(), entryMemory(), QStringLiteral("txtPickup"),
                               QStringLiteral("PickUp Member"), MemberDigits, groupFrame);
    auto* groupLayout = new QGridLayout(groupFrame);
    groupLayout->addWidget(labGroup, 0, 0);
    groupLayout->addWidget(comGroup, 1, 0);
    groupLayout->addWidget(chkPickUp, 1, 1);
    for (int i = 0; i < MemberList::BoxCount; ++i) {
        fitNumberBox(txtGroup->box(i), MemberDigits);
        fitNumberBox(txtPickup->box(i), MemberDigits);
        groupLayout->addWidget(txtGroup->box(i), 2 + i, 0, Qt::AlignLeft);
        groupLayout->addWidget(txtPickup->box(i), 2 + i, 1, Qt::AlignLeft);
    }
    groupLayout->setRowStretch(2 + MemberList::BoxCount, 1);
    connect(comGroup, &QComboBox::activated, this, [this] {
        this->host().markChanged();
        updateEnabledStates();
    });
    connect(chkPickUp, &QCheckBox::clicked, this, [this] {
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
    for (QLineEdit* box : {txtExtNo, txtPinNo}) {
        applyEntryRule(box, {EntryCharacters::Digits, NumberDigits}, host());
        entryMemory().watch(box);
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            this->host().markChanged();
            markInvalid(box, false);
        });
    }
    onLeave(txtExtNo, [this] { checkExtNoOnLeave(txtExtNo, this->host(), entryMemory().undoText(txtExtNo)); });
    onLeave(txtPinNo, [this] { onPinBoxLeft(); });

    setTabOrder(txtName, txtExtNo);
    setTabOrder(txtExtNo, txtPinNo);
    setTabOrder(txtPinNo, equipmentBox());
    QWidget* previous = equipmentBox();
    for (QWidget* next : std::initializer_list<QWidget*>{chkFeature[0], chkFeature[1], chkFeature[2], chkFeature[3],
                                                         chkFeature[4], chkFeature[5], chkFeature[6], chkFeature[7],
                                                         chkFeature[8], chkFeature[9], chkFeature[10], comCOS,
                                                         Command1, comGroup}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* box : txtGroup->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, chkPickUp);
    previous = chkPickUp;
    for (QLineEdit* box : txtPickup->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }

    setContents(contents);
}

int ExtensionsWindow::recordCount() const
{
    return host().configuration().extensionCount();
}

void ExtensionsWindow::fillLists()
{
    const Configuration& config = host().configuration();
    {
        const QSignalBlocker blocker(comCOS);
        comCOS->clear();
        comCOS->addItems(classNames(config));
        comCOS->setCurrentIndex(ClassCustom);
    }
    {
        const QSignalBlocker blocker(comGroup);
        comGroup->clear();
        comGroup->addItems(groupKindNames());
        comGroup->setCurrentIndex(GroupNone);
    }
    Command1->setEnabled(config.canAppendClass());
}

void ExtensionsWindow::reload()
{
    fillLists();
    RecordEditor::reload();
}

void ExtensionsWindow::load(int index)
{
    const Configuration& config = host().configuration();
    const ExtensionRecord& ext = config.Extensions.at(std::size_t(index));
    const bool previous = classUpdate_;
    classUpdate_ = true;
    for (int k = 0; k < FeatureCount; ++k)
        chkFeature[std::size_t(k)]->setChecked(isOn(ext.Features[std::size_t(k)]));
    txtExtNo->setText(QString::number(ext.ExtNo));
    txtName->setText(ext.Name.text());
    selectClass(classListIndexFor(config, ext.ClassOfService));
    {
        const QSignalBlocker blocker(comGroup);
        comGroup->setCurrentIndex(groupListIndexFor(ext.GroupType));
    }
    chkPickUp->setChecked(isOn(ext.PickUpEnabled));
    txtPinNo->setText(QString::number(ext.PinId));
    labPinName->setText(pinNameShown(config, ext.PinId));
    txtGroup->load(ext.GroupMembers);
    txtPickup->load(ext.PickUpMembers);
    markInvalid(txtExtNo, false);
    markInvalid(txtPinNo, false);
    classUpdate_ = previous;
    updateEnabledStates();
}

void ExtensionsWindow::store(int index)
{
    ExtensionRecord& ext = host().configuration().Extensions.at(std::size_t(index));
    ext.ExtNo = numberBoxValue(txtExtNo->text());
    ext.Name.setText(txtName->text());
    ext.ClassOfService = std::int16_t(std::max(comCOS->currentIndex(), 0));
    ext.GroupType = std::int16_t(std::max(comGroup->currentIndex(), 0));
    ext.PickUpEnabled = chkPickUp->isChecked() ? FlagOn : FlagOff;
    ext.PinId = numberBoxValue(txtPinNo->text());
    txtGroup->store(ext.GroupMembers);
    txtPickup->store(ext.PickUpMembers);
    for (int k = 0; k < FeatureCount; ++k)
        ext.Features[std::size_t(k)] = chkFeature[std::size_t(k)]->isChecked() ? FlagOn : FlagOff;
}

bool ExtensionsWindow::checkRecord()
{
    const bool extNoOk = isValidExtNoBox(host().configuration(), txtExtNo->text());
    const bool pinOk = isValidPinIdEntry(txtPinNo->text());
    markInvalid(txtExtNo, !extNoOk);
    markInvalid(txtPinNo, !pinOk);
    return extNoOk && pinOk;
}

void ExtensionsWindow::onFeatureToggled(int index, bool on)
{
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
        const QSignalBlocker blocker(comCOS);
        comCOS->setCurrentIndex(index);
    }
    applyClassSelection(index);
}

void ExtensionsWindow::applyClassSelection(int index)
{
    const Configuration& config = host().configuration();
    const ClassOfServiceRecord* cls = classToCopy(config, index);
    if (!cls)
        return;
    const bool previous = classUpdate_;
    classUpdate_ = true;
    for (int k = 0; k < FeatureCount; ++k)
        chkFeature[std::size_t(k)]->setChecked(isOn(cls->Features[std::size_t(k)]));
    classUpdate_ = previous;
}

void ExtensionsWindow::updateEnabledStates()
{
    const bool enabled = chkFeature[FeatureExtensionEnabled]->isChecked();
    for (int k = 1; k < FeatureCount; ++k)
        chkFeature[std::size_t(k)]->setEnabled(enabled);
    comGroup->setEnabled(enabled);
    txtGroup->setEnabled(enabled && comGroup->currentIndex() > GroupNone);
    chkPickUp->setEnabled(enabled);
    txtPickup->setEnabled(enabled && chkPickUp->isChecked());
    txtPinNo->setEnabled(enabled);
}

void ExtensionsWindow::onPinBoxLeft()
{
    if (isValidPinIdEntry(txtPinNo->text()))
        labPinName->setText(pinNameShown(host().configuration(), txtPinNo->text().toInt()));
    else
        txtPinNo->setText(entryMemory().undoText(txtPinNo));
}

void ExtensionsWindow::askNewClass()
{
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
    if (name.isEmpty() || !config.canAppendClass())
        return false;
    ClassOfServiceRecord cls;
    cls.Name.setText(name);
    for (int k = 0; k < FeatureCount; ++k)
        cls.Features[std::size_t(k)] = chkFeature[std::size_t(k)]->isChecked() ? FlagOn : FlagOff;
    config.appendClass(cls);
    host().markChanged();
    comCOS->addItem(cls.Name.text());
    selectClass(config.LastClass);
    Command1->setEnabled(config.canAppendClass());
    return true;
}

}  // namespace keelwise
