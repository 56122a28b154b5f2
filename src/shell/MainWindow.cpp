/*
 * Builds the main window and passes its menu, toolbar, drop and close events on to the document,
 * the editor set and the transfer code. Menus are made from lists by addItems(), which hands an
 * item's position to an on...Item() handler; the handler casts it to an enum, so a list and its
 * enum must keep the same order. The document answers through signals, which update the title,
 * send commands to the editors, refill the recent files and, for a new configuration, create the
 * editors and enable the menus.
 */
#include "shell/MainWindow.h"

#include "model/BuiltinTables.h"
#include "file/ProgramFolder.h"
#include "editors/EditorWindow.h"
#include "shell/common/Twips.h"
#include "shell/AboutDialog.h"
#include "shell/HelpWindow.h"
#include "shell/MenuItems.h"
#include "shell/OptionsDialog.h"
#include "shell/demo/DemoExchangeStatus.h"
#include "shell/RecentFiles.h"
#include "shell/ToolbarButton.h"
#include "shell/transfer/TransferWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace keelwise {

namespace {

// Returns the first local file whose suffix is DefaultExtension in upper or lower case, or an
// empty string when there is none. With several files dropped, the ones after the first match are
// ignored. dragEnterEvent() and dropEvent() both ask here, so a drag is accepted by the same rule
// that later picks the file.
QString configurationFileIn(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return QString();
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).suffix().compare(DefaultExtension, Qt::CaseInsensitive) == 0 && QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here:
// editors_ takes a reference to *mdiArea_, so mdiArea_ must be declared before it.
MainWindow::MainWindow(Document& document, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      mdiArea_(new QMdiArea),
      editors_(*this, *mdiArea_),
      recent_(std::make_unique<RecentFiles>())
{
    setObjectName(QStringLiteral("frmKEEL"));
    setWindowTitle(document_.title());
    setWindowIcon(programIcon());
    // Only a starting size; fitEditors() enlarges the window once there are editors to measure.
    setGeometry(QRect(twips::point(45, 630), twips::size(8010, 6810)));
    setAcceptDrops(true);

    auto* central = new QWidget;
    auto* picToolbar = new QWidget(central);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    picToolbar->setFixedHeight(twips::toPixels(435));
    picToolbar->setAutoFillBackground(true);
    picToolbar->setBackgroundRole(QPalette::Button);
    buildToolbar(picToolbar);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setAccessibleName(QStringLiteral("Windows"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picToolbar);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(central);

    auto* p3Status = new QStatusBar;
    p3Status->setObjectName(QStringLiteral("p3Status"));
    p3Status->setSizeGripEnabled(false);
    p3Status->setStyleSheet(QStringLiteral("QStatusBar { background: rgb(192, 192, 192); }"));
    p3Status->setMinimumHeight(twips::toPixels(300));
    setStatusBar(p3Status);
    demo_ = new DemoExchangeStatus(document_.settings(), *p3Status, *this);

    // The menus must be built before updateMenus() runs, since it goes through the menu and action
    // pointers set here. buildMenus() in turn fills the recent files and so needs recent_, which
    // the initialiser list has made.
    buildMenus();
    setUpLogbook();
    updateMenus();

    connect(&document_, &Document::titleChanged, this, &QWidget::setWindowTitle);
    connect(&document_, &Document::created, this, &MainWindow::onDocumentCreated);
    // The editors are steered by text written into their command fields: "S" goes out when the
    // document wants the shown records stored, "U" after it has reloaded.
    connect(&document_, &Document::storeRequested, this, [this] { editors_.sendToAll(QStringLiteral("S")); });
    connect(&document_, &Document::reloaded, this, [this] { editors_.sendToAll(QStringLiteral("U")); });
    // The path is added first and the menu rebuilt after it; the other way round the menu would
    // lack the newest file.
    connect(&document_, &Document::fileNameChanged, this, [this](const QString& path) {
        recent_->add(path);
        fillRecentFiles();
    });
}

// The central widget owns mdiArea_, but its own destruction would come only after this class's
// members are gone. A widget deleted by hand leaves its parent, so it is not deleted a second
// time.
MainWindow::~MainWindow()
{
    // The editors go while the window they report to is still whole: they
    // store their records as they are deactivated.
    delete mdiArea_;
    delete help_;
}

HelpWindow* MainWindow::helpWindow() const
{
    return help_;
}

QString MainWindow::dataFolder() const
{
    return programFolder();
}

void MainWindow::buildToolbar(QWidget* bar)
{
    newButton_ = new ToolbarButton(QStringLiteral("imgFileNewButton"), QStringLiteral("New"),
                                   toolbarPicture(ToolbarPicture::New, false),
                                   toolbarPicture(ToolbarPicture::New, true), bar);
    openButton_ = new ToolbarButton(QStringLiteral("imgFileOpenButton"), QStringLiteral("Open"),
                                    toolbarPicture(ToolbarPicture::Open, false),
                                    toolbarPicture(ToolbarPicture::Open, true), bar);
    saveButton_ = new ToolbarButton(QStringLiteral("imgFileSaveButton"), QStringLiteral("Save"),
                                    toolbarPicture(ToolbarPicture::Save, false),
                                    toolbarPicture(ToolbarPicture::Save, true), bar);
    // The bar has no layout, so the buttons stay where they are put here.
    newButton_->move(twips::point(180, 30));
    openButton_->move(twips::point(630, 30));
    saveButton_->move(twips::point(990, 30));
    connect(newButton_, &QAbstractButton::clicked, this, &MainWindow::fileNew);
    connect(openButton_, &QAbstractButton::clicked, this, &MainWindow::fileOpen);
    connect(saveButton_, &QAbstractButton::clicked, this, &MainWindow::fileSave);
}

namespace {

struct ItemSpec {
    const char* caption;  // "-" for a separator
    QKeySequence shortcut = {};
};

// Adds the items in order and returns one action for each, separators included, so that the place
// in the list, the number in the object name and the index given to `handler` agree. For
// {"&Save"}, {"-"}, {"E&xit"} the last gets index 2 and a name ending in "2". Adding or removing a
// separator therefore shifts the items after it, and their enum must follow.
QList<QAction*> addItems(QMenu* menu, const QString& objectName, std::initializer_list<ItemSpec> items,
                         std::function<void(int)> handler)
{
    QList<QAction*> actions;
    int index = 0;
    for (const ItemSpec& item : items) {
        QAction* action = nullptr;
        if (QLatin1String(item.caption) == QLatin1String("-")) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QString::fromLatin1(item.caption));
            action->setShortcut(item.shortcut);
            // Handler and index are copied into the lambda, because both locals are gone when the
            // item is triggered. With the menu as context, the connection ends with the menu.
            QObject::connect(action, &QAction::triggered, menu, [handler, index] { handler(index); });
        }
        action->setObjectName(objectName + QString::number(index));
        actions << action;
        ++index;
    }
    return actions;
}

}  // namespace

void MainWindow::buildMenus()
{
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("mnuFile"));
    // FileItem has to count the separators too: "&New..." is 0, "&Print..." is 6 and "E&xit" is 8.
    fileActions_ = addItems(fileMenu_, QStringLiteral("mnuFileItem"),
                            {{"&New..."}, {"&Open..."}, {"&Save"}, {"Save &As..."}, {"&Close"}, {"-"},
                             {"&Print..."}, {"-"}, {"E&xit"}},
                            [this](int i) { onFileItem(i); });
    // The files used last go above "E&xit".
    recentSeparator_ = new QAction(this);
    recentSeparator_->setSeparator(true);
    // This separator is also the anchor before which fillRecentFiles() inserts its items, so it
    // has to be in the menu before the first call.
    fileMenu_->insertAction(fileActions_[int(FileItem::Exit)], recentSeparator_);
    fillRecentFiles();
    addTableItems();
    addCompareFileItem();

    editMenu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("mnuEdit"));
    editActions_ = addItems(editMenu_, QStringLiteral("mnuEditItem"),
                            {{"&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                             {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                             {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
                             {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)}},
                            [this](int i) { onEditItem(i); });
    // updateMenus() switches the Edit menu as a whole and not its items, so it does not turn Undo
    // back on.
    editActions_[int(EditItem::Undo)]->setObjectName(QStringLiteral("mnuEditUndo"));
    editActions_[int(EditItem::Undo)]->setEnabled(false);

    transferMenu_ = menuBar()->addMenu(QStringLiteral("&Transfer"));
    transferMenu_->setObjectName(QStringLiteral("mnuTransfer"));
    transferActions_ = addItems(transferMenu_, QStringLiteral("mnuTransferItem"),
                                {{"&Check Configuration"}, {"-"}, {"&Obtain Configuration"},
                                 {"&Program Exchange", QKeySequence(Qt::Key_F5)}, {"-"}, {"&Reset to Last"},
                                 {"Reset to &Factory"}, {"-"}},
                                [this](int i) { onTransferItem(i); });
    // The list above takes positions 0 to 7, so the submenu's own entry is number 8. It is
    // appended to transferActions_ so that updateMenus() enables it along with the others.
    QMenu* special = transferMenu_->addMenu(QStringLiteral("&Special"));
    special->setObjectName(QStringLiteral("mnuTransferSpecial"));
    special->menuAction()->setObjectName(QStringLiteral("mnuTransferItem8"));
    transferActions_ << special->menuAction();
    specialTransferActions_ = addItems(special, QStringLiteral("mnuTransferSpecialItem"),
                                       {{"&Extensions Only"}, {"&Tie Lines Only"}, {"&PAs Only"}, {"PIN &IDs only"},
                                        {"&System Only"}},
                                       [this](int i) { onTransferSpecialItem(i); });
    addSafeTransferItems();
    addLineLogItem();

    optionsMenu_ = menuBar()->addMenu(QStringLiteral("&Options"));
    optionsMenu_->setObjectName(QStringLiteral("mnuOptions"));
    optionsActions_ = addItems(optionsMenu_, QStringLiteral("mnuOptionsItem"), {{"Keel&wise"}, {"&HelmCentral"}},
                               [this](int i) { onOptionsItem(i); });

    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu_->setObjectName(QStringLiteral("mnuView"));
    viewActions_ = addItems(viewMenu_, QStringLiteral("mnuViewItem"),
                            {{"&Extensions", QKeySequence(Qt::CTRL | Qt::Key_E)},
                             {"&Tie Lines", QKeySequence(Qt::CTRL | Qt::Key_T)},
                             {"&PA", QKeySequence(Qt::CTRL | Qt::Key_P)},
                             {"Pin &ID", QKeySequence(Qt::CTRL | Qt::Key_I)},
                             {"&System", QKeySequence(Qt::CTRL | Qt::Key_S)},
                             {"E&rrors"},
                             {"-"},
                             {"&Cascade Windows"},
                             {"&Arrange Icons"}},
                            [this](int i) { onViewItem(i); });

    helpMenu_ = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu_->setObjectName(QStringLiteral("mnuHelp"));
    helpActions_ = addItems(helpMenu_, QStringLiteral("mnuHelpItem"),
                            {{"&Contents"}, {"&Search for help on..."}, {"-"}, {"&About Keelwise..."}},
                            [this](int i) { onHelpItem(i); });
    // Hidden rather than left out of the list, so that "&About Keelwise..." keeps index 3.
    helpActions_[int(HelpItem::Search)]->setVisible(false);
}

// Whatever works on a configuration follows document_.exists(). New, Open, Exit and the first
// Options item are not touched, so they stay usable without one. Must be called again whenever the
// answer may have changed.
void MainWindow::updateMenus()
{
    const bool exists = document_.exists();
    for (FileItem item : {FileItem::Save, FileItem::SaveAs, FileItem::Close, FileItem::Print})
        fileActions_[int(item)]->setEnabled(exists);
    editMenu_->setEnabled(exists);
    editMenu_->menuAction()->setEnabled(exists);
    viewMenu_->menuAction()->setEnabled(exists);
    // A disabled action ignores its shortcut as well, so Ctrl+E, and F5 in the loop below, do
    // nothing without a configuration.
    for (QAction* action : viewActions_)
        action->setEnabled(exists);
    transferMenu_->menuAction()->setEnabled(exists);
    for (QAction* action : transferActions_)
        action->setEnabled(exists);
    for (QAction* action : specialTransferActions_)
        action->setEnabled(exists);
    optionsActions_[int(OptionsItem::HelmCentral)]->setEnabled(exists);
    updateTableItems();
    for (QAction* action : safeTransferActions_)
        action->setEnabled(exists);
}

void MainWindow::onDocumentCreated()
{
    // The editors come first: the View items enabled next show them, and fitEditors() measures
    // them.
    editors_.createAll();
    updateMenus();
    // Once the window's layout has settled.
    QTimer::singleShot(0, this, &MainWindow::fitEditors);
}

void MainWindow::fitEditors()
{
    // The platform's font makes the editors larger than their twips sizes:
    // grow the window so that the largest fits, as far as the screen allows.
    QSize needed;
    // An id without a window gives null and is skipped. `needed` starts as the invalid size -1 x
    // -1, so with no editors at all nothing is missing and the window keeps its size.
    for (int i = 0; i < EditorCount; ++i)
        if (const EditorWindow* window = editors_.editor(EditorId(i)))
            needed = needed.expandedTo(window->normalSize());
    // For example, with a viewport of 500 x 400, a window of 540 x 480 and editors needing 620 x
    // 380, 120 x -20 is missing. The negative part is raised to 0, and the window grows to 660 x
    // 480 if the screen has room.
    const QSize missing = needed - mdiArea_->viewport()->size();
    QSize grown = size() + missing.expandedTo(QSize(0, 0));
    if (const QScreen* screen = this->screen())
        grown = grown.boundedTo(screen->availableGeometry().size());
    // The screen limit may have cut `grown` below the present size in one direction; expandedTo()
    // keeps the window from shrinking there. A maximised window keeps its size.
    if (grown != size() && !isMaximized())
        resize(grown.expandedTo(size()));
}

void MainWindow::showStatus(int message)
{
    // The qualification is needed: inside the class, the member statusText() hides the function of
    // the same name in the namespace.
    statusBar()->showMessage(keelwise::statusText(message));
}

QString MainWindow::statusText() const
{
    return statusBar()->currentMessage();
}

// Returning true ends the handling of a hint here. Passed on, it would replace the message in the
// status bar, and statusText() would return the hint.
bool MainWindow::event(QEvent* event)
{
    // The status bar shows the program's messages only, not menu hints.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void MainWindow::showEditor(EditorId id)
{
    if (!editors_.exists())
        return;
    // Null for an editor whose factory entry is empty; the command then does nothing.
    if (EditorWindow* window = editors_.editor(id)) {
        window->showEditor();
        // Done after showEditor(), so that the position and size of the window as shown are the
        // ones checked.
        keepInside(window);
    }
}

void MainWindow::keepInside(QWidget* child) const
{
    // A restored window comes back whole into the area where there is room.
    const QSize area = mdiArea_->viewport()->size();
    QPoint at = child->pos();
    // In an area 700 wide, a child 300 wide at x 500 moves to 400. One 800 wide at x 50 would get
    // -100, which the outer max() makes 0: a child too large for the area keeps its left and top
    // edges in view. The order of min and max matters for that.
    at.setX(std::max(0, std::min(at.x(), area.width() - child->width())));
    at.setY(std::max(0, std::min(at.y(), area.height() - child->height())));
    if (at != child->pos())
        child->move(at);
}

bool MainWindow::openFile(const QString& path)
{
    return document_.openPath(path);
}

void MainWindow::onFileItem(int index)
{
    // Separators have positions but no handler, so 5 and 7 do not arrive here.
    switch (FileItem(index)) {
    case FileItem::New:
        fileNew();
        break;
    case FileItem::Open:
        fileOpen();
        break;
    case FileItem::Save:
        fileSave();
        break;
    case FileItem::SaveAs:
        fileSaveAs();
        break;
    case FileItem::Close:
        fileClose();
        break;
    case FileItem::Print:
        filePrint();
        break;
    case FileItem::Exit:
        exitProgram();
        break;
    }
}

// The document has the editors store and reload around its commands.
void MainWindow::fileNew()
{
    document_.fileNew();
}

void MainWindow::fileOpen()
{
    document_.fileOpen();
}

void MainWindow::fileSave()
{
    document_.fileSave();
}

void MainWindow::fileSaveAs()
{
    document_.fileSaveAs();
}

void MainWindow::fileClose()
{
    document_.storeShownRecords();
    document_.showTitle();
}

void MainWindow::filePrint()
{
    // Stored first, so that what is on show in the editors is in the configuration when it is
    // printed.
    document_.storeShownRecords();
    runPrint();
}

void MainWindow::exitProgram()
{
    // Goes through closeEvent(), so a running transfer or unsaved changes can stop the exit just
    // as they stop the window's close button.
    close();
}

void MainWindow::onEditItem(int index)
{
    switch (EditItem(index)) {
    case EditItem::Cut:
        editCut();
        break;
    case EditItem::Copy:
        editCopy();
        break;
    case EditItem::Paste:
        editPaste();
        break;
    case EditItem::Undo:
        break;
    }
}

namespace {

// Runs `onLine` or `onText` on the focused box, when it is one of them.
template <typename LineAction, typename TextAction>
void onFocusedBox(LineAction onLine, TextAction onText)
{
    // The two box classes have no common base with cut(), copy() and paste(), hence a member
    // pointer for each. With no focused widget both casts give null and nothing happens.
    QWidget* focused = QApplication::focusWidget();
    if (auto* box = qobject_cast<QLineEdit*>(focused))
        (box->*onLine)();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(focused))
        (text->*onText)();
}

}  // namespace

void MainWindow::editCut()
{
    onFocusedBox(&QLineEdit::cut, &QPlainTextEdit::cut);
}

void MainWindow::editCopy()
{
    onFocusedBox(&QLineEdit::copy, &QPlainTextEdit::copy);
}

void MainWindow::editPaste()
{
    onFocusedBox(&QLineEdit::paste, &QPlainTextEdit::paste);
}

void MainWindow::onTransferSpecialItem(int index)
{
    runSpecialTransfer(index);
}

void MainWindow::onOptionsItem(int index)
{
    switch (OptionsItem(index)) {
    case OptionsItem::Keelwise:
        showOptions();
        break;
    case OptionsItem::HelmCentral:
        // Opens the same editor as "&System" in the View menu, which is why updateMenus() enables
        // this item only with a configuration.
        showEditor(EditorId::System);
        break;
    }
}

void MainWindow::showOptions()
{
    OptionsDialog dialog(document_.settings(), this);
    // After a cancelled dialog neither the logbook nor the demo status is told anything.
    if (dialog.exec() == QDialog::Accepted) {
        logbookChoiceChanged();
        demo_->settingsChanged();
    }
}

void MainWindow::onViewItem(int index)
{
    switch (ViewItem(index)) {
    case ViewItem::Extensions:
    case ViewItem::TieLines:
    case ViewItem::PaLines:
    case ViewItem::Pins:
    case ViewItem::System:
        // The index serves directly as an EditorId, so the first five View items must keep that
        // enum's order: "Pin &ID" is item 3, and EditorId::Pins is 3.
        showEditor(EditorId(index));
        break;
    case ViewItem::Errors:
        showErrorList();
        break;
    case ViewItem::Cascade:
        mdiArea_->cascadeSubWindows();
        break;
    case ViewItem::ArrangeIcons:
        arrangeIcons();
        break;
    }
}

void MainWindow::arrangeIcons()
{
    // Minimised windows in a row along the bottom of the area.
    int left = 0;
    // In an area 600 high, two minimised windows of 160 x 30 land at (0, 570) and (160, 570).
    // Windows that are not minimised keep their place and take no room in the row.
    const int bottom = mdiArea_->viewport()->height();
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(left, bottom - window->height());
        left += window->width();
    }
}

void MainWindow::onHelpItem(int index)
{
    switch (HelpItem(index)) {
    case HelpItem::Contents:
        showHelpContents();
        break;
    case HelpItem::About:
        showAbout();
        break;
    case HelpItem::Search:
        break;
    }
}

void MainWindow::showHelpContents()
{
    // Made at first use and then kept. It gets no parent, which makes it a window of its own, but
    // Qt then does not delete it with the main window; the destructor does.
    if (!help_)
        help_ = new HelpWindow(programFolder());
    help_->showContents();
}

void MainWindow::showAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

// Rebuilds the items from scratch. Each new one goes directly before recentSeparator_, so the menu
// shows the files in the order recent_ lists them.
void MainWindow::fillRecentFiles()
{
    for (QAction* action : recentActions_) {
        // Later: the action may be the one being triggered.
        fileMenu_->removeAction(action);
        // The old action exists until the event loop deletes it. Without its name, a search for
        // "mnuRecentFile1" cannot find it in place of the new one.
        action->setObjectName(QString());
        action->deleteLater();
    }
    recentActions_.clear();
    const QStringList files = recent_->files();
    int number = 1;
    for (const QString& path : files) {
        // The number is filled in before the path, so a "%1" or "%2" inside a path is not taken
        // for a place to fill. The first file reads "&1 " and its path, with the digit as its
        // access key.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(number).arg(path), this);
        action->setObjectName(QStringLiteral("mnuRecentFile") + QString::number(number));
        connect(action, &QAction::triggered, this, [this, path] { openFile(path); });
        fileMenu_->insertAction(recentSeparator_, action);
        recentActions_ << action;
        ++number;
    }
    recentSeparator_->setVisible(!files.isEmpty());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // While a transfer runs this close event is refused, whatever the user answers; agreeing only
    // cancels the run and leaves a note to quit.
    if (transfer_ && transfer_->isRunning()) {
        // The run ends as Cancel ends it; the program closes after it.
        if (mayCloseDuringTransfer()) {
            // Set before cancelRun(), so that the flag is already there should the run end inside
            // that call.
            quitAfterTransfer_ = true;
            transfer_->cancelRun();
        }
        event->ignore();
        return;
    }
    // Asked before anything is closed: after a refusal the help window and the editors are as they
    // were.
    if (!document_.mayQuit()) {
        event->ignore();
        return;
    }
    // As a top-level window of its own, the help would by Qt's default keep the program running
    // after the main window has closed.
    if (help_)
        help_->close();
    // Must come before the main window goes, since until then the editors do not close for real.
    editors_.allowClose();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag not accepted here brings no dropEvent().
    if (!configurationFileIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Looked up afresh, because the file may have gone since the drag entered the window.
    const QString path = configurationFileIn(event->mimeData());
    if (path.isEmpty())
        return;
    // Only the path is carried over to the timer; the event and its data no longer exist when it
    // fires.
    event->acceptProposedAction();
    // Open once the drop is over, so that the save question does not hold
    // up the program the file came from.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

}  // namespace keelwise
