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

    std::array<QRadioButton*, Configuration::MaxSlots + 1> optNoSlots{};  // 1..4
    std::array<QRadioButton*, 2> optExtDigit{};
    std::array<QCheckBox*, LoggingBoxCount> chkLogging{};
    std::array<QCheckBox*, PinIdBoxCount> chkPinID{};
    QLineEdit* txtShipName = nullptr;
    QPushButton* cmdNotes = nullptr;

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

    bool refreshing_ = false;
};

}  // namespace keelwise
