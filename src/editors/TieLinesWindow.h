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

    QLineEdit* txtName = nullptr;
    QLineEdit* txtExt1 = nullptr;
    QLineEdit* txtExt2 = nullptr;
    QLineEdit* txtFax = nullptr;
    std::array<QCheckBox*, FeatureBoxCount> chkFeature{};
    std::array<QRadioButton*, DialOptionCount> optDial{};
    QLabel* labFaxGain = nullptr;
    QComboBox* cmbFaxGain = nullptr;
    std::array<QCheckBox*, AccessBoxCount> chkAccess{};
    QComboBox* comGroup = nullptr;
    MemberList* txtGroup = nullptr;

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

    QButtonGroup* dialGroup_ = nullptr;
};

}  // namespace keelwise
