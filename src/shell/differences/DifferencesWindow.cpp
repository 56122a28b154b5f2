#include "shell/differences/DifferencesWindow.h"

#include "compare/DiffText.h"
#include "shell/common/Twips.h"
#include "shell/differences/DifferenceLocation.h"

#include <QHeaderView>

#include <algorithm>
#include <QLabel>
#include <QMdiArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace keelwise {

namespace {

// Where an item keeps its record.
constexpr int KindRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;

}  // namespace

DifferencesWindow::DifferencesWindow(QWidget* parent)
    : QMdiSubWindow(parent), heading_(new QLabel), list_(new QTreeWidget)
{
    setObjectName(QStringLiteral("frmDifferences"));
    setWindowTitle(QStringLiteral("Differences"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* body = new QWidget;
    heading_->setObjectName(QStringLiteral("labHeading"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    list_->setObjectName(QStringLiteral("lstDifferences"));
    list_->setAccessibleName(QStringLiteral("Differences"));
    list_->setColumnCount(3);
    list_->setRootIsDecorated(true);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->header()->setStretchLastSection(true);
    heading_->setBuddy(list_);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(twips::toPixels(120), twips::toPixels(120), twips::toPixels(120), twips::toPixels(120));
    layout->addWidget(heading_);
    layout->addWidget(list_, 1);
    setWidget(body);
    resize(twips::size(7800, 4800));

    // A double-click or Return, as the platform activates an item.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const CheckLocation location = locationOf(item);
        if (!location.isNone())
            emit locationActivated(location);
    });
}

void DifferencesWindow::showComparison(const ComparisonShown& shown)
{
    heading_->setText(shown.heading);
    list_->clear();
    list_->setHeaderLabels({QStringLiteral("Record / field"), shown.nameA, shown.nameB});
    for (const RecordDifference& record : shown.diff.records) {
        auto* top = new QTreeWidgetItem(list_, {recordHeading(record, shown.nameA, shown.nameB)});
        top->setData(0, KindRole, int(record.kind));
        top->setData(0, IndexRole, record.index);
        for (const FieldDifference& field : record.fields) {
            auto* line = new QTreeWidgetItem(top, {field.name, field.shownA, field.shownB});
            line->setData(0, KindRole, int(record.kind));
            line->setData(0, IndexRole, record.index);
        }
        top->setFirstColumnSpanned(record.fields.empty());
    }
    list_->expandAll();
    // Room for the field names and the values, at least a short value's.
    for (int column = 0; column < 2; ++column) {
        list_->resizeColumnToContents(column);
        list_->setColumnWidth(column, std::max(list_->columnWidth(column), twips::toPixels(1800)));
    }
    if (QTreeWidgetItem* first = list_->topLevelItem(0))
        list_->setCurrentItem(first);
    showInFront();
    list_->setFocus();
}

CheckLocation DifferencesWindow::locationOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return {};
    return differenceLocation(RecordKind(item->data(0, KindRole).toInt()), item->data(0, IndexRole).toInt());
}

void DifferencesWindow::showInFront()
{
    if (isMinimized() || isHidden())
        showNormal();
    else
        show();
    raise();
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

}  // namespace keelwise
