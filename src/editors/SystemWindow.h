#pragma once

#include "editors/EditorWindow.h"
#include "model/Configuration.h"
#include "model/DisplayLookups.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace keelwise {

// frmSystem: the system record. Every click changes the configuration at
// once; the size choice also sets the other editors' record ranges.
class SystemWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit SystemWindow(EditorHost& host, QWidget* parent = nullptr);

    // The notes dialog, as "N&otes..." opens it.
    void openNotes();

protected:
    // "U": show the system record; the size and numbering apply to the
    // other editors as a choice would, but showing is no edit.
    void reload() override;
    // "S": the ship's name still being typed goes into the record.
    void storeShown() override;

private:
    void onSizeChosen(int slotCount);
    void onNumberingChosen(int extDigits);

    // Object names optNoSlots1..4, optExtDigit0..1, chkLogging0..,
    // chkPinID0.., txtShipName and cmdNotes.
    std::array<QRadioButton*, Configuration::MaxSlots + 1> sizeOptions_{};  // 1..4
    std::array<QRadioButton*, 2> numberingOptions_{};
    std::array<QCheckBox*, LoggingBoxCount> loggingBoxes_{};
    std::array<QCheckBox*, PinIdBoxCount> pinIdBoxes_{};
    QLineEdit* shipNameBox_ = nullptr;
    QPushButton* notesButton_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace keelwise
