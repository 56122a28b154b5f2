/*
 * Shows one tie line's record in a set of controls and writes it back when RecordEditor moves on
 * or asks for a store. Between load() and store() the controls hold the edits, so most handlers
 * just mark the configuration as changed. Number boxes are checked when they are left and can go
 * back to the text remembered at the last load. Clicks on feature boxes and a new group type also
 * run updateEnabledStates(), which works from the controls and not from the record. The lists must
 * be filled before load(), because it selects their entries by index.
 */
#include "editors/TieLinesWindow.h"

#include "editors/EntryValidator.h"
#include "model/BuiltinTables.h"
#include "model/DisplayLookups.h"
#include "model/EntryRules.h"
#include "model/TieLineControls.h"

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

// Fixes the width at five zeros in the box's own font plus 12 pixels, so the boxes line up
// whatever they hold.
void fitNumberBox(QLineEdit* box)
{
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
}

// A member box holds five characters; its leave check reads their number.
constexpr int MemberWidth = 5;

}  // namespace

// The order matters: applyRecordRange() reads the record count and sets up the walk, fillLists()
// gives the combo boxes their entries, and showRecord() then selects among them. The range call
// loads nothing here, as the current record is 1 and the count is taken as at least 1.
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
    nameBox_ = recordNameBox(int(decltype(TieLineRecord::Name)::Width), nameFrame);
    labName->setBuddy(nameBox_);
    auto* nameLayout = new QHBoxLayout(nameFrame);
    nameLayout->addWidget(labName);
    nameLayout->addWidget(nameBox_, 1);

    // "In Coming": two extensions, each with its night bell, and the fax.
    auto* incomingFrame = new QGroupBox(QStringLiteral("In Coming"), contents);
    auto* incomingLayout = new QGridLayout(incomingFrame);
    // Each row carries the address of a member pointer, which the loop fills with the box it
    // creates. The row number is also the index of the check box in featureBoxes_ and so in the
    // record's Features: moving a row would tie its check box to another flag.
    const struct {
        const char* label;
        const char* name;
        QLineEdit** box;
        const char* check;
        const char* checkName;
    } rows[] = {{"Ext 1", "txtExt1", &ext1Box_, "N. Bell", "N. Bell (Ext 1)"},
                {"Ext 2", "txtExt2", &ext2Box_, "N. Bell", "N. Bell (Ext 2)"},
                {"Fax", "txtFax", &faxBox_, "Active", "Active"}};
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
        featureBoxes_[std::size_t(r)] = check;
        incomingLayout->addWidget(label, r, 0);
        incomingLayout->addWidget(box, r, 1);
        incomingLayout->addWidget(check, r, 2);
    }

    // "Features": in service, dialling, direct dial in, fax gain.
    auto* featureFrame = new QGroupBox(QStringLiteral("Features"), contents);
    auto* featureLayout = new QGridLayout(featureFrame);
    featureBoxes_[TieEnabled] = new QCheckBox(tieFeatureNames().at(TieEnabled), featureFrame);
    featureBoxes_[TieDirectDialIn] = new QCheckBox(tieFeatureNames().at(TieDirectDialIn), featureFrame);
    featureBoxes_[TieEnabled]->setObjectName(QStringLiteral("chkFeature4"));
    featureBoxes_[TieDirectDialIn]->setObjectName(QStringLiteral("chkFeature3"));
    featureLayout->addWidget(featureBoxes_[TieEnabled], 0, 0);
    dialGroup_ = new QButtonGroup(this);
    for (int d = 0; d < DialOptionCount; ++d) {
        auto* option = new QRadioButton(dialTypeNames().at(d), featureFrame);
        option->setObjectName(QStringLiteral("optDial") + QString::number(d));
        dialOptions_[std::size_t(d)] = option;
        // The button's id is the dial type, so checkedId() gives store() the value directly, or -1
        // when no option is checked.
        dialGroup_->addButton(option, d);
        featureLayout->addWidget(option, 1 + d, 0);
        connect(option, &QRadioButton::clicked, this, [this] { this->host().markChanged(); });
    }
    featureLayout->addWidget(featureBoxes_[TieDirectDialIn], 0, 1);
    faxGainLabel_ = new QLabel(QStringLiteral("Fax"), featureFrame);
    faxGainLabel_->setObjectName(QStringLiteral("labFaxGain"));
    faxGainList_ = new QComboBox(featureFrame);
    faxGainList_->setObjectName(QStringLiteral("cmbFaxGain"));
    faxGainLabel_->setBuddy(faxGainList_);
    auto* gainRow = new QHBoxLayout;
    gainRow->addWidget(faxGainLabel_);
    gainRow->addWidget(faxGainList_, 1);
    featureLayout->addLayout(gainRow, 1, 1);
    featureLayout->setRowStretch(4, 1);
    connect(faxGainList_, &QComboBox::activated, this, [this] { this->host().markChanged(); });
    // Shown only when the program was started with the fax-gain switch.
    const bool faxGainShown = host().settings().FaxGainSwitch;
    // Hiding the list does not take it out of load() and store(): a gain in the list's range is
    // selected unseen and written back unchanged.
    faxGainLabel_->setVisible(faxGainShown);
    faxGainList_->setVisible(faxGainShown);

    // Connected only now because the five boxes are created in two places above, and an entry that
    // is still null cannot be connected.
    for (int k = 0; k < FeatureBoxCount; ++k)
        connect(featureBoxes_[std::size_t(k)], &QCheckBox::clicked, this, [this, k] { onFeatureClicked(k); });

    // "Access Digit  [9+]": the digits 2..9.
    auto* accessFrame = new QGroupBox(QStringLiteral("Access Digit  [9+]"), contents);
    auto* accessLayout = new QGridLayout(accessFrame);
    for (int a = 0; a < AccessBoxCount; ++a) {
        auto* box = new QCheckBox(tieAccessCaption(a), accessFrame);
        box->setObjectName(QStringLiteral("chkAccess") + QString::number(a));
        accessBoxes_[std::size_t(a)] = box;
        // Four boxes to a row: box 5 goes to row 1, column 1.
        accessLayout->addWidget(box, a / 4, a % 4);
        connect(box, &QCheckBox::clicked, this, [this] { this->host().markChanged(); });
    }

    // "Group": the group type and its seven members.
    auto* groupFrame = new QGroupBox(QStringLiteral("Group"), contents);
    auto* labGroup = new QLabel(QStringLiteral("Group Type"), groupFrame);
    groupTypeList_ = new QComboBox(groupFrame);
    groupTypeList_->setObjectName(QStringLiteral("comGroup"));
    labGroup->setBuddy(groupTypeList_);
    groupMembers_ = new MemberList(host(), entryMemory(), QStringLiteral("txtGroup"), QStringLiteral("Group Member"),
                              MemberWidth, groupFrame);
    // The tie lines' members: no status message, and the list compacts
    // whatever the check found.
    groupMembers_->setLeaveCheck([this](int index) {
        QLineEdit* box = groupMembers_->box(index);
        // The two answers are acted on separately: the old text can be put back with or without
        // holding the focus. The check returns false exactly when the focus is sent back to the
        // box.
        const TieMemberEntry entry = tieMemberEntry(this->host().configuration(), box->text());
        if (entry.restore)
            box->setText(entryMemory().undoText(box));
        if (entry.keepFocus)
            returnFocus(box);
        return !entry.keepFocus;
    });
    groupMembers_->setCompactAfterRefusal(true);
    auto* groupLayout = new QVBoxLayout(groupFrame);
    groupLayout->addWidget(labGroup);
    groupLayout->addWidget(groupTypeList_);
    for (QLineEdit* box : groupMembers_->boxes()) {
        fitNumberBox(box);
        groupLayout->addWidget(box, 0, Qt::AlignLeft);
    }
    groupLayout->addStretch(1);
    // The choice itself waits for store(); only the enabled states follow at once, since the group
    // members depend on whether a group is chosen.
    connect(groupTypeList_, &QComboBox::activated, this, [this] {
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

    for (QLineEdit* box : {ext1Box_, ext2Box_, faxBox_}) {
        // No key is filtered here: the leave check judges the text.
        applyEntryRule(box, {EntryCharacters::Text, 0}, host());
        entryMemory().watch(box);
        connect(box, &QLineEdit::textEdited, this, [this] { this->host().markChanged(); });
        // The undo text is looked up when the box is left, not when this is connected, so it
        // belongs to the record shown at that moment.
        onLeave(box, [this, box] { checkExtNoOnLeave(box, this->host(), entryMemory().undoText(box)); });
    }

    // setTabOrder() works only between widgets of one window. The equipment frame was created
    // without a parent and joins the others through the layouts, so this has to come after them.
    // Each call links one pair, which makes the list a chain: it names the dial options and access
    // boxes one by one and must be extended if their number grows.
    QWidget* previous = nameBox_;
    for (QWidget* next : std::initializer_list<QWidget*>{
             equipmentBox(), ext1Box_, featureBoxes_[0], ext2Box_, featureBoxes_[1], faxBox_, featureBoxes_[2],
             featureBoxes_[4], dialOptions_[0], dialOptions_[1], dialOptions_[2], featureBoxes_[3], faxGainList_,
             accessBoxes_[0], accessBoxes_[1], accessBoxes_[2], accessBoxes_[3], accessBoxes_[4], accessBoxes_[5],
             accessBoxes_[6], accessBoxes_[7], groupTypeList_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* box : groupMembers_->boxes()) {
        setTabOrder(previous, box);
        previous = box;
    }

    setContents(contents);
}

// Read from the configuration at each call, so applyRecordRange() sees a table that has grown or
// shrunk.
int TieLinesWindow::recordCount() const
{
    return host().configuration().tieLineCount();
}

// Refilling drops the record's selections and leaves the defaults. A store() at this point would
// write those defaults into the record, so a load must come next; the constructor and reload()
// both see to that through showRecord().
void TieLinesWindow::fillLists()
{
    {
        const QSignalBlocker blocker(groupTypeList_);
        groupTypeList_->clear();
        groupTypeList_->addItems(groupKindNames());
        groupTypeList_->setCurrentIndex(GroupNone);
    }
    const QSignalBlocker blocker(faxGainList_);
    faxGainList_->clear();
    faxGainList_->addItems(faxGainTexts());
    faxGainList_->setCurrentIndex(DefaultFaxGain);
}

// Nothing is stored first: what the controls hold is replaced by what the configuration holds.
void TieLinesWindow::reload()
{
    fillLists();
    RecordEditor::reload();
}

void TieLinesWindow::load(int index)
{
    // The equipment number is used as the index as it is, with no 1 subtracted.
    const TieLineRecord& tie = host().configuration().TieLines.at(std::size_t(index));
    for (int k = 0; k < FeatureBoxCount; ++k)
        featureBoxes_[std::size_t(k)]->setChecked(isOn(tie.Features[std::size_t(k)]));
    // A line with fax routing is shown, and so stored, with direct dial in.
    featureBoxes_[TieDirectDialIn]->setChecked(
        tieDirectDialIn(isOn(tie.Features[TieDirectDialIn]), isOn(tie.Features[TieFaxActive])));
    ext1Box_->setText(QString::number(tie.IncomingExt1));
    ext2Box_->setText(QString::number(tie.IncomingExt2));
    faxBox_->setText(QString::number(tie.FaxExt));
    nameBox_->setText(tie.Name.text());
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared. Without this, a line whose DialType is -1 would still show the
    // previous line's option, and store() would write that into the record. With nothing checked,
    // the -1 is kept.
    dialGroup_->setExclusive(false);
    for (QRadioButton* option : dialOptions_)
        option->setChecked(false);
    dialGroup_->setExclusive(true);
    if (tie.DialType >= 0 && tie.DialType < DialOptionCount)
        dialOptions_[std::size_t(tie.DialType)]->setChecked(true);
    {
        const QSignalBlocker blocker(groupTypeList_);
        groupTypeList_->setCurrentIndex(groupListIndexFor(tie.GroupType));
    }
    groupMembers_->load(tie.GroupMembers);
    for (int a = 0; a < AccessBoxCount; ++a)
        accessBoxes_[std::size_t(a)]->setChecked(isOn(tie.AccessDigits[std::size_t(a)]));
    {
        // A gain outside the list selects nothing, and is kept as it is.
        const QSignalBlocker blocker(faxGainList_);
        faxGainList_->setCurrentIndex(tie.FaxGain >= 0 && tie.FaxGain < faxGainList_->count() ? tie.FaxGain : -1);
    }
    // setChecked() and setCurrentIndex() emit neither clicked nor activated, so no handler has
    // done this. It comes last because it reads the ticks and the group type set above.
    updateEnabledStates();
}

// Writes back from disabled controls as well, so a value stays in the record while its control is
// greyed out. The index can lie above recordCount(): applyRecordRange() stores the record shown
// after the table has shrunk.
void TieLinesWindow::store(int index)
{
    TieLineRecord& tie = host().configuration().TieLines.at(std::size_t(index));
    tie.IncomingExt1 = numberBoxValue(ext1Box_->text());
    tie.IncomingExt2 = numberBoxValue(ext2Box_->text());
    tie.FaxExt = numberBoxValue(faxBox_->text());
    tie.Name.setText(nameBox_->text());
    if (dialGroup_->checkedId() >= 0)
        tie.DialType = std::int16_t(dialGroup_->checkedId());
    // A list with nothing selected reports -1, which is stored as 0.
    tie.GroupType = std::int16_t(std::max(groupTypeList_->currentIndex(), 0));
    groupMembers_->store(tie.GroupMembers);
    for (int k = 0; k < FeatureBoxCount; ++k)
        tie.Features[std::size_t(k)] = featureBoxes_[std::size_t(k)]->isChecked() ? FlagOn : FlagOff;
    for (int a = 0; a < AccessBoxCount; ++a)
        tie.AccessDigits[std::size_t(a)] = accessBoxes_[std::size_t(a)]->isChecked() ? FlagOn : FlagOff;
    // Unlike the group type, a missing selection writes nothing: load() selects -1 for a gain
    // outside the list, and the record's own number has to survive.
    if (faxGainList_->currentIndex() >= 0)
        tie.FaxGain = std::int16_t(faxGainList_->currentIndex());
}

// The box has already changed when clicked arrives, so isChecked() gives the new state. Direct
// dial in is worked out again after a click on it or on the fax box: with the fax active,
// unticking direct dial in puts the tick straight back. setChecked() emits no clicked, so this
// does not call itself.
void TieLinesWindow::onFeatureClicked(int index)
{
    host().markChanged();
    QCheckBox* directDialIn = featureBoxes_[TieDirectDialIn];
    const bool faxActive = featureBoxes_[TieFaxActive]->isChecked();
    if (index == TieFaxActive || index == TieDirectDialIn)
        directDialIn->setChecked(tieDirectDialIn(directDialIn->isChecked(), faxActive));
    updateEnabledStates();
}

// Collects the ticks on screen, has tieLineControlStates() decide, and hands out the answers. It
// changes no tick or text, so a control that is enabled again still shows what it held.
void TieLinesWindow::updateEnabledStates()
{
    TieLineTicks ticks;
    ticks.nightBell1 = featureBoxes_[TieNightBellForExt1]->isChecked();
    ticks.nightBell2 = featureBoxes_[TieNightBellForExt2]->isChecked();
    ticks.faxActive = featureBoxes_[TieFaxActive]->isChecked();
    ticks.enabled = featureBoxes_[TieEnabled]->isChecked();
    ticks.groupChosen = groupTypeList_->currentIndex() > GroupNone;
    const TieLineControlStates s = tieLineControlStates(ticks);
    // One answer covers three boxes: the fax tick is enabled and disabled together with the two
    // night bells.
    for (int k : {TieNightBellForExt1, TieNightBellForExt2, TieFaxActive})
        featureBoxes_[std::size_t(k)]->setEnabled(s.nightBellBoxes);
    featureBoxes_[TieDirectDialIn]->setEnabled(s.directDialIn);
    ext1Box_->setEnabled(s.ext1);
    ext2Box_->setEnabled(s.ext2);
    faxBox_->setEnabled(s.fax);
    dialOptions_[DialDtmf]->setEnabled(s.dialOptions);
    dialOptions_[DialLoopDisconnect]->setEnabled(s.dialOptions);
    for (QCheckBox* box : accessBoxes_)
        box->setEnabled(s.accessDigits);
    groupTypeList_->setEnabled(s.groupType);
    groupMembers_->setEnabled(s.groupMembers);
    faxGainList_->setEnabled(s.faxGain);
}

}  // namespace keelwise
