#pragma once

#include "editors/MemberList.h"
#include "editors/RecordEditor.h"
#include "model/Records.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace keelwise {

// frmExts: one extension record at a time, with its class of service,
// features, groups and PIN ID.
class ExtensionsWindow : public RecordEditor {
    Q_OBJECT
public:
    explicit ExtensionsWindow(EditorHost& host, QWidget* parent = nullptr);

    static constexpr int FeatureCount = ExtensionFeatureCount;

    // Fills the class list from the configuration's classes (after a file
    // was read or a configuration created) and the group-type list.
    void fillLists();

    // "New...": adds a class named `name` with the features ticked now.
    // False when the name is empty or the class table is full.
    bool addClass(const QString& name);

protected:
    int recordCount() const override;
    void load(int index) override;
    void store(int index) override;
    bool checkRecord() override;
    void reload() override;

private:
    void buildControls();
    void onFeatureToggled(int index, bool on);
    void onFeatureClicked(int index);
    void selectClass(int index);
    void applyClassSelection(int index);
    void updateEnabledStates();
    void onPinBoxLeft();
    void askNewClass();

    // Object names txtName, txtExtNo, txtPinNo, labPinName, chkFeature0..,
    // comCOS, Command1, comGroup, txtGroup, chkPickUp, txtPickup.
    QLineEdit* nameBox_ = nullptr;
    QLineEdit* extNoBox_ = nullptr;
    QLineEdit* pinNoBox_ = nullptr;
    QLabel* pinNameLabel_ = nullptr;
    std::array<QCheckBox*, FeatureCount> featureBoxes_{};
    QComboBox* classList_ = nullptr;
    QPushButton* newClassButton_ = nullptr;  // "New..."
    QComboBox* groupTypeList_ = nullptr;
    MemberList* groupMembers_ = nullptr;
    QCheckBox* pickUpBox_ = nullptr;
    MemberList* pickUpMembers_ = nullptr;

    bool classUpdate_ = false;
};

}  // namespace keelwise
