#pragma once

#include "document/DocumentUi.h"

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

namespace keelwise {

// frmNew: the size and numbering of a new configuration, or "&Open..." for
// a file instead.
class NewConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewConfigurationDialog(QWidget* parent = nullptr);

    // The button that closed the dialog and the options chosen.
    NewConfigurationAnswer answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Object names optNoSlots1..4, optExtDigit0..1, cmdOK, cmdCancel, cmdOpen.
    std::array<QRadioButton*, 5> sizeOptions_{};  // 1..4
    std::array<QRadioButton*, 2> numberingOptions_{};
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    NewConfigurationAnswer::Button button_ = NewConfigurationAnswer::Button::Cancel;
};

}  // namespace keelwise
