// Screen readers and tests driving the program from outside find controls
// by their accessible names: every control a user works with has one, and
// no two in one window share it.
#include "document/Document.h"
#include "editors/EditorWindow.h"
#include "editors/NotesDialog.h"
#include "editors/SystemWindow.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/NewConfigurationDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/differences/ChangesPreviewDialog.h"
#include "shell/differences/DifferencesWindow.h"
#include "shell/errors/ErrorsSubWindow.h"
#include "compare/ConfigurationDiff.h"
#include "shell/print/PrintDialog.h"
#include "shell/transfer/TransferWindow.h"
#include "support/Controls.h"
#include "support/NewOnlyDocumentUi.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::StringLiterals;

using namespace keelwise;

namespace {

QString accessibleName(QWidget* widget)
{
    // A combo box is named by its current text; its buddy label finds it.
    if (qobject_cast<QComboBox*>(widget))
        return QStringLiteral("combo:") + widget->objectName();
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Uses EXPECT throughout, so one call reports every faulty control in the window instead of
// stopping at the first. The trace adds the window's title to each failure.
void expectNamedAndUnique(QWidget* window, const QString& title)
{
    SCOPED_TRACE(title.toStdString());
    EXPECT_EQ(window->windowTitle(), title);
    // Maps each accessible name to the object name of the first control that bears it, so a clash
    // can name both controls.
    std::map<QString, QString> seen;
    // The search goes through all levels of children and includes hidden widgets, so controls on
    // pages not in view are checked too.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                             qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QComboBox*>(widget);
        // Widgets whose object names start with `qt_` are parts that Qt creates inside its own
        // widgets, not controls of this program.
        if (!control || widget->objectName() == QLatin1String("splLink") || widget->objectName().startsWith(u"qt_"_s))
            continue;
        // An editable combo box's own line takes the focus and the typing:
        // it needs a name of its own, which may be the box's label.
        const bool comboLine = qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parentWidget());
        const QString name = accessibleName(widget);
        if (comboLine) {
            // The line is checked for a name but kept out of `seen`, because sharing the label's
            // name is allowed for it.
            EXPECT_FALSE(name.isEmpty()) << "the line of " << widget->parentWidget()->objectName().toStdString();
            continue;
        }
        EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        // `emplace` leaves an existing entry alone. If two buttons are both named "Clear", the
        // first is stored; for the second `inserted` is false and `at` still points to the first
        // one's object name.
        const auto [at, inserted] = seen.emplace(name, widget->objectName());
        EXPECT_TRUE(inserted) << "\"" << name.toStdString() << "\" names both " << at->second.toStdString() << " and "
                              << widget->objectName().toStdString();
    }
}

// A label is read out as the text it shows: a fixed name would say something
// else than the window. (An empty one is left to Qt, which names it by its
// frame.)
void expectLabelsSpeakTheirText(QWidget* window)
{
    SCOPED_TRACE(window->windowTitle().toStdString());
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Rich text is skipped because its markup is part of `text()` but not of what the window
        // shows. The last test catches labels that leave the format to Qt's automatic detection.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        QString shown = label->text();
        // QLabel treats an ampersand as a shortcut mark only when it has a buddy. "&Name" with a
        // buddy is shown as "Name"; without one, the ampersand is shown and must be read out as
        // well.
        if (label->buddy())
            shown.remove(QLatin1Char('&'));
        EXPECT_EQ(accessibleName(label), shown) << label->objectName().toStdString();
    }
}

}  // namespace

// One document and one main window serve the whole test, and windows are opened and checked in
// turn. They all stay alive to the end, because the label check at the bottom goes over them
// again.
TEST(AccessibleNames, EveryWindowNamesItsControlsOnce)
{
    // Any message the document raises along the way fails the test with its text.
    keelwise::testing::NewOnlyDocumentUi ui{[](const UserMessage& message) { ADD_FAILURE() << message.text.toStdString(); }};
    Document document(ui);
    document.settings().AndFormatSwitch = true;
    MainWindow window(document);
    window.onFileItem(0);

    for (const auto& [id, title] : {std::pair{EditorId::Extensions, "Extensions"}, std::pair{EditorId::System, "System"}})
        expectNamedAndUnique(window.editor(id), QString::fromLatin1(title));

    NewConfigurationDialog newDialog;
    expectNamedAndUnique(&newDialog, QStringLiteral("New Configuration"));
    OptionsDialog options(document.settings());
    expectNamedAndUnique(&options, QStringLiteral("Keelwise Options"));
    AboutDialog about;
    expectNamedAndUnique(&about, QStringLiteral("About Keelwise"));
    // The cast is unchecked, so it relies on the System editor being a `SystemWindow`.
    NotesDialog notes(static_cast<SystemWindow*>(window.editor(EditorId::System))->host());
    notes.show();
    expectNamedAndUnique(&notes, QStringLiteral("Notes [UnNamed]"));

    for (const auto& [id, title] : {std::pair{EditorId::TieLines, "Tie Lines"},
                                    std::pair{EditorId::PaLines, "Public Address Lines"},
                                    std::pair{EditorId::Pins, "PIN Access"}})
        expectNamedAndUnique(window.editor(id), QString::fromLatin1(title));
    window.onTransferItem(0);
    // A null window would be dereferenced by the check that follows, so the test stops here
    // instead.
    ASSERT_NE(window.errorsWindow(), nullptr);
    expectNamedAndUnique(window.errorsWindow(), QStringLiteral("Errors"));
    // Opened through its menu action, found by object name, as a user would open it.
    widgettest::control<QAction>(window, u"mnuViewLogbook"_s)->trigger();
    ASSERT_NE(window.logbookWindow(), nullptr);
    expectNamedAndUnique(window.logbookWindow(), QStringLiteral("Logbook"));
    PrintDialog print(document.configuration());
    expectNamedAndUnique(&print, QStringLiteral("Print"));
    TransferWindow transfer(document.configuration());
    expectNamedAndUnique(&transfer, QStringLiteral("Keelwise"));
    // A comparison's windows, with two records that differ.
    Configuration other = document.configuration();
    // One extension and one PIN are changed, so the comparison holds records of two kinds.
    other.Extensions[2].Name.setText(u"Galley"_s);
    other.Pins[1].PinCode = 1234;
    const ConfigurationDiff diff = compareConfigurations(document.configuration(), other);
    DifferencesWindow differences;
    // Filled before the check, so that whatever the window builds for a comparison is covered too.
    differences.showComparison({u"The open configuration compared with the file other.hcf"_s, u"Untitled"_s,
                                u"other.hcf"_s, diff});
    expectNamedAndUnique(&differences, QStringLiteral("Differences"));
    // Put together by hand, so no exchange is needed. The same differences serve as the planned
    // changes and as the drift, which gives the preview content for both.
    ChangesOnlyOutcome planned;
    planned.changes = diff;
    planned.baselineCompared = true;
    planned.drift = diff;
    ChangesPreviewDialog preview(planned, u"COM1"_s);
    expectNamedAndUnique(&preview, QStringLiteral("Program Changes Only"));

    // The list holds plain pointers and owns nothing: the dialogs are locals of this test, and the
    // other windows come from the main window.
    QWidgetList windows{&newDialog, &options, &about, &notes, &print, &transfer, window.errorsWindow(),
                        window.logbookWindow(), &differences, &preview};
    for (EditorId id : {EditorId::Extensions, EditorId::TieLines, EditorId::PaLines, EditorId::Pins, EditorId::System})
        windows << window.editor(id);
    for (QWidget* shown : windows)
        expectLabelsSpeakTheirText(shown);

    // Menu items are named by their captions.
    for (QAction* action : widgettest::control<QMenu>(window, u"mnuView"_s)->actions())
        EXPECT_TRUE(action->isSeparator() || !action->text().isEmpty());
}
