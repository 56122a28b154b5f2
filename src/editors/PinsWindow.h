#pragma once

#include "editors/EditorWindow.h"

#include <QTimer>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;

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

    QGroupBox* f3Pins = nullptr;
    std::array<QLabel*, RowCount> labNo{};
    std::array<QCheckBox*, RowCount> chkActive{};
    std::array<QLineEdit*, RowCount> txtName{};
    std::array<QLineEdit*, RowCount> txtPIN{};
    std::array<QLineEdit*, RowCount> txtFeature{};
    QScrollBar* scrollPins = nullptr;
    QListWidget* lstTypes = nullptr;    // the access types, for reference
    QPlainTextEdit* Text1 = nullptr;    // the explanation box
    QTimer Timer1;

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

    EntryMemory* memory_ = nullptr;
    int top_ = 1;
    int hoverRow_ = NoRow;
    int listRow_ = 0;
};

}  // namespace keelwise
