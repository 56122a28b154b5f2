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

    QLineEdit* txtName = nullptr;
    QLineEdit* txtExtNo = nullptr;
    QLineEdit* txtPinNo = nullptr;
    QLabel* labPinName = nullptr;
    std::array<QCheckBox*, FeatureCount> chkFeature{};
    QComboBox* comCOS = nullptr;
    QPushButton* Command1 = nullptr;  // "New..."
    QComboBox* comGroup = nullptr;
    MemberList* txtGroup = nullptr;
    QCheckBox* chkPickUp = nullptr;
    MemberList* txtPickup = nullptr;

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

    bool classUpdate_ = false;
};

}  // namespace keelwise
