#pragma once

#include "editors/MemberList.h"
#include "editors/RecordEditor.h"
#include "model/RecordTexts.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace keelwise {

// frmTies: one tie line at a time: where its calls ring, its features, the
// access digits that seize it and its group.
class TieLinesWindow : public RecordEditor {
    Q_OBJECT
public:
    explicit TieLinesWindow(EditorHost& host, QWidget* parent = nullptr);

    static constexpr int FeatureBoxCount = 5;
    static constexpr int AccessBoxCount = AccessDigitBoxCount;
    static constexpr int DialOptionCount = 3;

    // Fills the group-type and fax-gain lists (a configuration was created).
    void fillLists();

protected:
    int recordCount() const override;
    void load(int index) override;
    void store(int index) override;
    void reload() override;

private:
    void buildControls();
    void onFeatureClicked(int index);
    void updateEnabledStates();

    // Object names txtName, txtExt1, txtExt2, txtFax, chkFeature0..,
    // optDial0.., labFaxGain, cmbFaxGain, chkAccess0.., comGroup, txtGroup0..
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* ext1Box_ = nullptr;
    QLineEdit* ext2Box_ = nullptr;
    QLineEdit* faxBox_ = nullptr;
    std::array<QCheckBox*, FeatureBoxCount> featureBoxes_{};
    std::array<QRadioButton*, DialOptionCount> dialOptions_{};
    QLabel* faxGainLabel_ = nullptr;
    QComboBox* faxGainList_ = nullptr;
    std::array<QCheckBox*, AccessBoxCount> accessBoxes_{};
    QComboBox* groupTypeList_ = nullptr;
    MemberList* groupMembers_ = nullptr;
    QButtonGroup* dialGroup_ = nullptr;
};

}  // namespace keelwise
