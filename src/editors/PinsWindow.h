#pragma once

#include "editors/EditorWindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;
class QTimer;

namespace keelwise {

class EntryMemory;

// frmPins: the PIN IDs, a page of ten rows at a time. Each box writes its
// field into the configuration when it is left.
class PinsWindow : public EditorWindow {
    Q_OBJECT
public:
    explicit PinsWindow(EditorHost& host, QWidget* parent = nullptr);

    static constexpr int RowCount = 10;
    static constexpr int NoRow = 999;
    static constexpr int ExplanationDelayMs = 2000;

    int pageTop() const { return top_; }

    // The scroll bar that walks the pages; its value is the top row's PIN ID.
    QScrollBar* pageScrollBar() const { return pageScrollBar_; }

    // The row whose explanation the timer will show; NoRow for none.
    int hoverRow() const { return hoverRow_; }

protected:
    void reload() override { loadPage(); }
    // "S": the box being typed in has not been left yet; what it holds goes
    // into the configuration now.
    void storeShown() override;
    void activated() override { loadPage(); }
    void deactivated() override { storeShown(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadPage();
    void onScroll(int value);
    void onActiveClicked(int row);
    void storeName(int row);
    void storePin(int row, bool warn);
    void storeAccess(int row);
    void setRowEnabled(int row, bool enabled);
    // Names the row's controls after the PIN ID it shows.
    void nameRow(int row);

    bool filterPinKey(int row, QKeyEvent* event);
    bool filterAccessKey(int row, QKeyEvent* event);
    // Page Up/Down, Ctrl+Home/End: true when the key walked the pages.
    bool pageKey(const QKeyEvent* event);
    void openTypeList(int row);
    void closeTypeList();
    void hoverAccess(int row);
    void hoverElsewhere();
    void showExplanation(int row);
    void hideExplanation();
    void placeBeside(QWidget* popup, int row);

    int rowOf(QObject* box, const std::array<QLineEdit*, RowCount>& column) const;
    int record(int row) const { return top_ + row; }

    // Object names f3Pins, labNo0.., chkActive0.., txtName0.., txtPIN0..,
    // txtFeature0.., scrollPins, lstTypes, Text1 and Timer1.
    QGroupBox* pinsFrame_ = nullptr;
    std::array<QLabel*, RowCount> numberLabels_{};
    std::array<QCheckBox*, RowCount> activeBoxes_{};
    std::array<QLineEdit*, RowCount> nameBoxes_{};
    std::array<QLineEdit*, RowCount> pinBoxes_{};
    std::array<QLineEdit*, RowCount> accessBoxes_{};
    QScrollBar* pageScrollBar_ = nullptr;
    QListWidget* accessTypeList_ = nullptr;  // the access types, for reference
    QPlainTextEdit* explanationBox_ = nullptr;
    EntryMemory* memory_ = nullptr;
    QTimer* explanationTimer_ = nullptr;  // shows the explanation of a hovered access box
    int top_ = 1;
    int hoverRow_ = NoRow;
    int listRow_ = 0;
};

}  // namespace keelwise
