#pragma once

#include "editors/RecordEditor.h"
#include "model/RecordTexts.h"

#include <array>

class QCheckBox;

namespace keelwise {

// frmPAs: one public-address line at a time: its name, whether it is in
// service and the access digits that reach it.
class PaLinesWindow : public RecordEditor {
    Q_OBJECT
public:
    explicit PaLinesWindow(EditorHost& host, QWidget* parent = nullptr);

    static constexpr int AccessBoxCount = AccessDigitBoxCount;

protected:
    int recordCount() const override;
    void load(int index) override;
    void store(int index) override;

private:
    void buildControls();
    void updateEnabledStates();

    // Object names chkEnabled, txtName and chkAccess0...
    QCheckBox* enabledBox_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    std::array<QCheckBox*, AccessBoxCount> accessBoxes_{};
};

}  // namespace keelwise
