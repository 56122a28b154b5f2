/*
 * Shows one comparison at a time in a child window with a heading above a tree. showComparison
 * replaces the texts and the tree, then brings the window forward. An activated line goes through
 * locationOf to its record and from there to an editor location, which leaves as a signal; the
 * window opens no editor itself.
 */
#include "shell/differences/DifferencesWindow.h"

#include "shell/common/Twips.h"
#include "shell/differences/DifferenceList.h"
#include "shell/differences/DifferenceLocation.h"

#include <QLabel>
#include <QMdiArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace keelwise {

DifferencesWindow::DifferencesWindow(QWidget* parent)
    : QMdiSubWindow(parent), heading_(new QLabel), list_(new QTreeWidget)
{
    setObjectName(QStringLiteral("frmDifferences"));
    setWindowTitle(QStringLiteral("Differences"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Created without a parent, like the heading and the list: the layout hands those two to the
    // body, and setWidget hands the body to this window.
    auto* body = new QWidget;
    heading_->setObjectName(QStringLiteral("labHeading"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setUpDifferenceList(list_, QStringLiteral("lstDifferences"), QStringLiteral("Differences"));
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
        // Lines of class records have no location, so activating one does nothing.
        if (!location.isNone())
            emit locationActivated(location);
    });
}

void DifferencesWindow::showComparison(const ComparisonShown& shown)
{
    heading_->setText(shown.heading);
    fillDifferenceList(list_, shown.diff, shown.nameA, shown.nameB);
    showInFront();
    // Comes after showing, so that the arrow keys and Return work in the list at once.
    list_->setFocus();
}

CheckLocation DifferencesWindow::locationOf(const QTreeWidgetItem* item) const
{
    // Needed because recordOfLine answers null with the system record, which would open an editor
    // for no line.
    if (!item)
        return {};
    const ListedRecord record = recordOfLine(item);
    return differenceLocation(record.kind, record.index);
}

void DifferencesWindow::showInFront()
{
    // showNormal brings back a minimised or hidden window in its normal size, while show leaves a
    // visible, maximised one as it is.
    if (isMinimized() || isHidden())
        showNormal();
    else
        show();
    raise();
    if (mdiArea())
        mdiArea()->setActiveSubWindow(this);
}

}  // namespace keelwise
