#pragma once

#include "editors/EditorWindow.h"
#include "editors/EntryBoxes.h"

class QGroupBox;
class QScrollBar;

namespace keelwise {

// An editor that shows one record of a table at a time (extensions, tie
// lines, PA lines) and walks the table with a scroll bar whose value is the
// record's equipment number, shown in the box `txtEquipNo`.
class RecordEditor : public EditorWindow {
    Q_OBJECT
public:
    int currentIndex() const { return current_; }
    QScrollBar* recordScrollBar() const { return scroll_; }
    QLineEdit* equipmentBox() const { return txtEquipNo_; }

    // The table's used size changed: the scroll bar runs 1..recordCount(),
    // and with fewer than two records the walk is disabled.
    void applyRecordRange();

protected:
    // `scrollObjectName` is the scroll bar's name (scrollExts ...);
    // `largeStep` its page step. The derived window calls applyRecordRange()
    // once its controls exist.
    RecordEditor(EditorHost& host, const QString& objectName, const QString& caption, QSize twipsSize,
                 const QString& scrollObjectName, int largeStep, QWidget* parent = nullptr);

    // The "Equipment Number" frame with the box and the scroll bar, for the
    // window's layout.
    QGroupBox* equipmentFrame() const { return equipmentFrame_; }
    EntryMemory& entryMemory() const { return *memory_; }
    // The record's name box `txtName` of at most `characters` characters;
    // an edit in it changes the configuration.
    QLineEdit* recordNameBox(int characters, QWidget* parent);

    virtual int recordCount() const = 0;
    virtual void load(int index) = 0;
    virtual void store(int index) = 0;
    // Checked before the window moves to another record; false keeps it on
    // the record shown.
    virtual bool checkRecord() { return true; }

    // Loads the current record; its boxes remember what they show as the
    // texts a refused entry goes back to.
    void showRecord();

    void reload() override { showRecord(); }
    void storeShown() override { store(current_); }
    void activated() override { showRecord(); }
    void deactivated() override { store(current_); }

private:
    void onScroll(int value);
    void onEquipmentBoxLeft();

    QGroupBox* equipmentFrame_ = nullptr;
    QLineEdit* txtEquipNo_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    EntryMemory* memory_ = nullptr;
    int current_ = 1;
    bool settingScroll_ = false;
};

}  // namespace keelwise
