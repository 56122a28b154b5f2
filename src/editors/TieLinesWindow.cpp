#include "editors/TieLinesWindow.h"

#include "config/BuiltinTables.h"
#include "config/DisplayLookups.h"
#include "config/EntryRules.h"
#include "config/TieLineControls.h"
#include "editors/EntryValidator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace keelwise {

namespace {

void fitNumberBox(QLineEdit* box)
{
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
}

// A member box holds five characters; its leave check reads their number.
constexpr int MemberWidth = 5;

}  // namespace

TieLinesWindow::TieLinesWindow(EditorHost& host, QWidget* parent)
    : RecordEditor(host, QStringLiteral("frmTies"), QStringLiteral("Tie Lines"), QSize(6345, 5265),
                   QStringLiteral("scrollTies"), 2, parent)
{
    buildControls();
    applyRecordRange();
    fillLists();
    showRecord();
}

void TieLinesWindow::buildControls()
{
    auto* contents = new QWidget;

    auto* nameFrame = new QGroupBox(QStringLiteral("Tie Line Name"), contents);
    auto* labName = new QLabel(QStringLiteral("Name"), nameFrame);
    txtName = recordNameBox(int(decltype(TieLineRecord::Name)::Width), nameFrame);
    labName->setBuddy(txtName);
    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(labName);
    nameLayout->addWidget(txtName, 1);

    // "In Coming": two extensions, each with its night bell, and the fax.
    auto* incomingFrame = new QGroupBox(QStringLiteral("In Coming"), contents);
    auto* incomingLayout = new QGridLayout(incomingFrame);
    const struct {
        const char* label;
        const char* name;
        QLineEdit** box;
        const char* check;
        const char* checkName;
    } rows[] = {{"Ext 1", "txtExt1", &txtExt1, "N. Bell", "N. Bell (Ext 1)"},
                {"Ext 2", "txtExt2", &txtExt2, "N. Bell", "N. Bell (Ext 2)"},
                {"Fax", "txtFax", &txtFax, "Active", "Active"}};
    for (int r = 0; r < 3; ++r) {
        auto* label = new QLabel(QString::fromLatin1(rows[r].label), incomingFrame);
        auto* box = new QLineEdit(incomingFrame);
        box->setObjectName(QString::fromLatin1(rows[r].name));
        fitNumberBox(box);
        label->setBuddy(box);
        *rows[r].box = box;
        auto* check = new QCheckBox(QString::fromLatin1(rows[r].check), incomingFrame);
        check->setObjectName(QStringLiteral("chkFeature") + QString::number(r));
        // Two boxes share the caption "N. Bell": each says which extension.
        check->setAccessibleName(QString::fromLatin1(rows[r].checkName));
        chkFeature[std::size_t(r)] = check;
        incomingLayout->addWidget(label, r, 0);
        incomingLayout->addWidget(box, r, 1);
        incomingLayout->addWidget(check, r, 2);
    }

    // "Features": in service, dialling, direct dial in, fax gain.
    auto* featureFrame = new QGroupBox(QStringLiteral("Features"), contents);
    auto* featureLayout = new QGridLayout(featureFrame);
    chkFeature[TieEnabled] = new QCheckBox(tieFeatureNames().at(TieEnabled), featureFrame);
    chkFeature[TieDirectDialIn] = new QCheckBox(tieFeatureNames().at(TieDirectDialIn), featureFrame);
    chkFeature[TieEnabled]->setObjectName(QStringLiteral("chkFeature4"));
    chkFeature[TieDirectDialIn]->setObjectName(QStringLiteral("chkFeature3"));
    featureLayout->addWidget(chkFeature[TieEnabled], 0, 0);
    dialGroup_ = new QButtonGroup(this);
    for (int d = 0; d < DialOptionCount; ++d) {
        auto* option = new QRadioButton(dialTypeNames().at(d), featureFrame);
        option->setObjectName(QStringLiteral("optDial") + QString::number(d));
        optDial[std::size_t(d)] = option;
        dialGroup_->addButton(option, d);
        featureLayout->addWidget(option, 1 + d, 0);
        connect(option, &QRadioButton::clicked, this, [this] { this->host().markChanged(); });
    }
    featureLayout->addWidget(chkFeature[TieDirectDialIn], 0, 1);
    labFaxGain = new QLabel(QStringLiteral("Fax"), featureFrame);
    labFaxGain->setObjectName(QStringLiteral("labFaxGain"));
    cmbFaxGain = new QComboBox(featureFrame);
    cmbFaxGain->setObjectName(QStringLiteral("cmbFaxGain"));
    labFaxGain->setBuddy(cmbFaxGain);
    auto* gainRow = new QHBoxLayout;
    gainRow->addWidget(labFaxGain);
    gainRow->addWidget(cmbFaxGain, 1);
    featureLayout->addLayout(gainRow, 1, 1);
    featureLayout->setRowStretch(4, 1);
    connect(cmbFaxGain, &QComboBox::activated, this, [this] { this->host().markChanged(); });
    // Shown only when the program was started with the fax-gain switch.
    const bool faxGainShown = host().settings().FaxGainSwitch;
    labFaxGain->setVisible(faxGainShown);
    cmbFaxGain->setVisible(faxGainShown);

    for (int k = 0; k < FeatureBoxCount; ++k)
        connect(chkFeature[std::size_t(k)], &QCheckBox::clicked, this, [this, k] { onFeatureClicked(k); });

    // "Access Digit  [9+]": the digits 2..9.
    auto* accessFrame = new QGroupBox(QStringLiteral("Access Digit  [9+]"), contents);
    auto* accessLayout = new QGridLayout(accessFrame);
    for (int a = 0; a < AccessBoxCount; ++a) {
        auto* box = new QCheckBox(tieAccessCaption(a), accessFrame);
        box->setObjectName(QStringLiteral("chkAccess") + QString::number(a));
        chkAccess[std::size_t(a)] = box;
        accessLayout->addWidget(box, a / 4, a % 4);
        connect(box, &QCheckBox::clicked, this, [this] { this->host().markChanged(); });
    }

    // "Group": the group type and its seven members.
    auto* groupFrame = new QGroupBox(QStringLiteral("Group"), contents);
    auto* labGroup = new QLabel(QStringLiteral("Group Type"), groupFrame);
    comGroup = new QComboBox(groupFrame);
    comGroup->setObjectName(QStringLiteral("comGroup"));
    labGroup->setBuddy(comGroup);
    txtGroup = new MemberList(host(), entryMemory(), QStringLiteral("txtGroup"), QStringLiteral("Group Member"),
                              MemberWidth, groupFrame);
    // The tie lines' members: no status message, and the list compacts
    // whatever the check found.
    txtGroup->setLeaveCheck([this](int index) {
        QLineEdit* box = txtGroup->box(index);
        const TieMemberEntry entry = tieMemberEntry(this->host().configuration(), box->text());
        if (entry.restore)
            box->setText(entryMemory().undoText(box));
        if (entry.keepFocus)
            returnFocus(box);
        return !entry.keepFocus;
    });
    txtGroup->setCompactAfterRefusal(true);
    auto* groupLayout = new QVBoxLayout(groupFrame);
    groupLayout->addWidget(labGroup);
    groupLayout->addWidget(comGroup);
    for (QLineEdit* box : txtGroup->boxes()) {
        fitNumberBox(box);
        groupLayout->addWidget(box, 0, Qt::AlignLeft);
    }
    groupLayout->addStretch(1);
    connect(comGroup, &QComboBox::activated, this, [this] {
        this->host().markChanged();
        updateEnabledStates();
    });

    auto* left = new QVBoxLayout;
    left->addWidget(nameFrame);
    left->addWidget(equipmentFrame());
    left->addWidget(incomingFrame);
    left->addWidget(featureFrame);
    left->addWidget(accessFrame);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(contents);
    layout->addLayout(left, 1);
    layout->addWidget(groupFrame);

    for (QLineEdit* box : {txtExt1, txtExt2, txtFax}) {
        // No key is filtered here: the leave check judges the text.
        applyEntryRule(box, {EntryCharacters::Text, 0}, host());
        entryMemory().watch(box);
        connect(box, &QLineEdit::textEdited, this, [this] { this->host().markChanged(); });
        onLeave(box, [this, box] { checkExtNoOnLeave(box, this->host(), entryMemory().undoText(box)); });
    }

    QWidget* previous = txtName;
    for (QWidget* next : std::initializer_list<QWidget*>{
             equipmentBox(), txtExt1, chkFeature[0], txtExt2, chkFeature[1], txtFax, chkFeature[2], chkFeature[4],
             optDial[0], optDial[1], optDial[2], chkFeature[3], cmbFaxGain, chkAccess[0], chkAccess[1], chkAccess[2],
             chkAccess[3], chkAccess[4], chkAccess[5], chkAccess[6], chkAccess[7], comGroup}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* box : txtGroup->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }

    setContents(contents);
}

int TieLinesWindow::recordCount() const
{
    return host().configuration().tieLineCount();
}

void TieLinesWindow::fillLists()
{
    {
        const QSignalBlocker blocker(comGroup);
        comGroup->clear();
        comGroup->addItems(groupKindNames());
        comGroup->setCurrentIndex(GroupNone);
    }
    const QSignalBlocker blocker(cmbFaxGain);
    cmbFaxGain->clear();
    cmbFaxGain->addItems(faxGainTexts());
    cmbFaxGain->setCurrentIndex(DefaultFaxGain);
}

void TieLinesWindow::reload()
{
    fillLists();
    RecordEditor::reload();
}

void TieLinesWindow::load(int index)
{
    const TieLineRecord& tie = host().configuration().TieLines.at(std::size_t(index));
    for (int k = 0; k < FeatureBoxCount; ++k)
        chkFeature[std::size_t(k)]->setChecked(isOn(tie.Features[std::size_t(k)]));
    // A line with fax routing is shown, and so stored, with direct dial in.
    chkFeature[TieDirectDialIn]->setChecked(
        tieDirectDialIn(isOn(tie.Features[TieDirectDialIn]), isOn(tie.Features[TieFaxActive])));
    txtExt1->setText(QString::number(tie.IncomingExt1));
    txtExt2->setText(QString::number(tie.IncomingExt2));
    txtFax->setText(QString::number(tie.FaxExt));
    txtName->setText(tie.Name.text());
    dialGroup_->setExclusive(false);
    for (QRadioButton* option : optDial)
        option->setChecked(false);
    dialGroup_->setExclusive(true);
    if (tie.DialType >= 0 && tie.DialType < DialOptionCount)
        optDial[std::size_t(tie.DialType)]->setChecked(true);
    {
        const QSignalBlocker blocker(comGroup);
        comGroup->setCurrentIndex(groupListIndexFor(tie.GroupType));
    }
    txtGroup->load(tie.GroupMembers);
    for (int a = 0; a < AccessBoxCount; ++a)
        chkAccess[std::size_t(a)]->setChecked(isOn(tie.AccessDigits[std::size_t(a)]));
    {
        // A gain outside the list selects nothing, and is kept as it is.
        const QSignalBlocker blocker(cmbFaxGain);
        cmbFaxGain->setCurrentIndex(tie.FaxGain >= 0 && tie.FaxGain < cmbFaxGain->count() ? tie.FaxGain : -1);
    }
    updateEnabledStates();
}

void TieLinesWindow::store(int index)
{
    TieLineRecord& tie = host().configuration().TieLines.at(std::size_t(index));
    tie.IncomingExt1 = numberBoxValue(txtExt1->text());
    tie.IncomingExt2 = numberBoxValue(txtExt2->text());
    tie.FaxExt = numberBoxValue(txtFax->text());
    tie.Name.setText(txtName->text());
    if (dialGroup_->checkedId() >= 0)
        tie.DialType = std::int16_t(dialGroup_->checkedId());
    tie.GroupType = std::int16_t(std::max(comGroup->currentIndex(), 0));
    txtGroup->store(tie.GroupMembers);
    for (int k = 0; k < FeatureBoxCount; ++k)
        tie.Features[std::size_t(k)] = chkFeature[std::size_t(k)]->isChecked() ? FlagOn : FlagOff;
    for (int a = 0; a < AccessBoxCount; ++a)
        tie.AccessDigits[std::size_t(a)] = chkAccess[std::size_t(a)]->isChecked() ? FlagOn : FlagOff;
    if (cmbFaxGain->currentIndex() >= 0)
        tie.FaxGain = std::int16_t(cmbFaxGain->currentIndex());
}

void TieLinesWindow::onFeatureClicked(int index)
{
    host().markChanged();
    QCheckBox* directDialIn = chkFeature[TieDirectDialIn];
    const bool faxActive = chkFeature[TieFaxActive]->isChecked();
    if (index == TieFaxActive || index == TieDirectDialIn)
        directDialIn->setChecked(tieDirectDialIn(directDialIn->isChecked(), faxActive));
    updateEnabledStates();
}

void TieLinesWindow::updateEnabledStates()
{
    TieLineTicks ticks;
    ticks.nightBell1 = chkFeature[TieNightBellForExt1]->isChecked();
    ticks.nightBell2 = chkFeature[TieNightBellForExt2]->isChecked();
    ticks.faxActive = chkFeature[TieFaxActive]->isChecked();
    ticks.enabled = chkFeature[TieEnabled]->isChecked();
    ticks.groupChosen = comGroup->currentIndex() > GroupNone;
    const TieLineControlStates s = tieLineControlStates(ticks);
    for (int k : {TieNightBellForExt1, TieNightBellForExt2, TieFaxActive})
        chkFeature[std::size_t(k)]->setEnabled(s.nightBellBoxes);
    chkFeature[TieDirectDialIn]->setEnabled(s.directDialIn);
    txtExt1->setEnabled(s.ext1);
    txtExt2->setEnabled(s.ext2);
    txtFax->setEnabled(s.fax);
    optDial[DialDtmf]->setEnabled(s.dialOptions);
    optDial[DialLoopDisconnect]->setEnabled(s.dialOptions);
    for (QCheckBox* box : chkAccess)
        box->setEnabled(s.accessDigits);
    comGroup->setEnabled(s.groupType);
    txtGroup->setEnabled(s.groupMembers);
    cmbFaxGain->setEnabled(s.faxGain);
}

}  // namespace keelwise
