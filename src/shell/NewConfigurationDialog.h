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

    std::array<QRadioButton*, 5> optNoSlots{};  // 1..4
    std::array<QRadioButton*, 2> optExtDigit{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOpen = nullptr;

    // The button that closed the dialog and the options chosen.
    NewConfigurationAnswer answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    NewConfigurationAnswer::Button button_ = NewConfigurationAnswer::Button::Cancel;
};

}  // namespace keelwise
