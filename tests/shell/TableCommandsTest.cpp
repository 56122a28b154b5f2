// The File menu's "&Export Table..." and "&Import Table...": one table of
// the open configuration to and from a CSV file, through the menu, with the
// table chosen in its dialog and the files through the document's dialogs.
#include "csv/CsvFormat.h"
#include "csv/TableCsv.h"
#include "file/ConfigFile.h"
#include "shell/DesktopDocumentUi.h"
#include "shell/DesktopTest.h"
#include "shell/EditorCommandCounter.h"
#include "shell/HelpWindow.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qt::StringLiterals;
using namespace keelwise;
using namespace keelwise::testing;
using widgettest::control;

namespace {

// The dialog lists the tables in the order of AllCsvTables, so a table's position there is its row
// in the list.
int listRow(CsvTable table)
{
    return int(std::find(AllCsvTables.begin(), AllCsvTables.end(), table) - AllCsvTables.begin());
}

// Answers the table dialog: the table, then OK.
std::function<void(QWidget*)> pick(CsvTable table)
{
    // The table is captured by value because the action runs later, when the dialog is up and
    // pick() has long returned.
    return [table](QWidget* dialog) {
        control<QListWidget>(*dialog, u"lstTables"_s)->setCurrentRow(listRow(table));
        control<QPushButton>(*dialog, u"cmdOK"_s)->click();
    };
}

// A file that cannot be opened gives the same empty result as an empty file, so compare the result
// with content known not to be empty, or check for the file separately.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was accepted. The file closes as the function returns, so the program
// under test can open it straight afterwards.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The rows of a CSV file as the core reads them.
std::vector<QStringList> rowsOf(const QByteArray& csv)
{
    return parseCsv(csvFileText(csv)).rows;
}

// `rows` with the cell of `column` in row `row` (1 is the header) set.
std::vector<QStringList> withCell(std::vector<QStringList> rows, int row, const QString& column, const QString& value)
{
    const qsizetype at = rows.front().indexOf(column);
    EXPECT_GE(at, 0) << column.toStdString();
    // Rows count as in the file, so row 4 is rows[3], which is record 3 after the header. The
    // caller's rows stay untouched because the vector is passed by value.
    rows[std::size_t(row - 1)][at] = value;
    return rows;
}

// Runs the menu items against scripted file dialogs, while modals answers the real table dialog.
// Triggering an item returns only when its dialogs are done, so the answers must be queued first.
// The base class fails a test that leaves scripted answers unused.
class TableCommandsTest : public DesktopTest {
public:
    // A configuration saved as "ship.hcf": the document is unchanged.
    void startNamed()
    {
        // File item 0 makes the configuration and item 3 saves it under the name queued just
        // before. The save leaves one entry in ui.suggestedSavePaths, which later checks have to
        // count.
        newConfiguration();
        ui.saveChoices.push_back(filePath(u"ship.hcf"_s));
        window.onFileItem(3);
        ASSERT_FALSE(document.isUntitled());
        ASSERT_FALSE(document.isChanged());
    }
    QString filePath(const QString& name) const { return folder.filePath(name); }
    QAction* item(const QString& name) const { return control<QAction>(window, name); }

    void exportTable(CsvTable table, const QString& path)
    {
        // The table dialog comes up first and the path is asked for after it; both replies have to
        // be in place before the trigger.
        modals.onWindow(u"Export Table"_s, pick(table));
        ui.saveChoices.push_back(path);
        item(u"mnuFileExportTable"_s)->trigger();
    }
    void importTable(CsvTable table, const QString& path)
    {
        // If the table dialog is cancelled the path is never taken, and the leftover choice then
        // fails the test in TearDown. Tests that cancel there must not use this helper.
        modals.onWindow(u"Import Table"_s, pick(table));
        ui.openChoices.push_back(path);
        item(u"mnuFileImportTable"_s)->trigger();
    }
    // The extensions window shown, with `text` typed into the name of its
    // record (1) and the box not left.
    void typeExtensionName(const QString& text)
    {
        // Typed keys need an active window with the focus in the box. No Tab follows the text, so
        // the entry is still pending in the editor and not yet stored in the configuration.
        ASSERT_TRUE(showActive());
        window.onViewItem(0);
        QLineEdit* name = extensionsControl<QLineEdit>("txtName");
        name->setFocus(Qt::MouseFocusReason);
        name->selectAll();
        QTest::keyClicks(name, text);
    }
    QString shownExtensionName() const { return extensionsControl<QLineEdit>("txtName")->text(); }

    widgettest::ModalAnswers modals;
};

TEST_F(TableCommandsTest, TheItemsFollowExitAndNeedADocument)
{
    const QList<QAction*> actions = window.findChild<QMenu*>(u"mnuFile"_s)->actions();
    const qsizetype exit = actions.indexOf(item(u"mnuFileItem8"_s));
    ASSERT_GE(exit, 0);
    // Right after E&xit; a later group may follow, behind its separator.
    ASSERT_GE(actions.size(), exit + 4);
    // With Exit at index n, the separator is n + 1, Export n + 2 and Import n + 3. A menu of n + 4
    // actions therefore ends with Import, and only a longer one has a further entry to check.
    if (actions.size() > exit + 4) {
        EXPECT_TRUE(actions[exit + 4]->isSeparator());
    }
    EXPECT_TRUE(actions[exit + 1]->isSeparator());
    EXPECT_EQ(actions[exit + 2], item(u"mnuFileExportTable"_s));
    EXPECT_EQ(actions[exit + 3], item(u"mnuFileImportTable"_s));
    EXPECT_EQ(actions[exit + 2]->text(), u"&Export Table..."_s);
    EXPECT_EQ(actions[exit + 3]->text(), u"&Import Table..."_s);
    // The items before keep their names.
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(window.findChildren<QAction*>(u"mnuFileItem"_s + QString::number(i)).size(), 1) << i;

    EXPECT_FALSE(item(u"mnuFileExportTable"_s)->isEnabled());
    EXPECT_FALSE(item(u"mnuFileImportTable"_s)->isEnabled());
    newConfiguration();
    EXPECT_TRUE(item(u"mnuFileExportTable"_s)->isEnabled());
    EXPECT_TRUE(item(u"mnuFileImportTable"_s)->isEnabled());

    auto* menu = window.findChild<QMenu*>(u"mnuFile"_s);
    // popup() returns at once, unlike exec(), so the test can take the picture and hide the menu
    // itself.
    menu->popup(QPoint(0, 0));
    widgettest::saveScreenshot(*menu, u"file-menu-tables"_s);
    menu->hide();
}

TEST_F(TableCommandsTest, EscapeInTheTableDialogAsksForNoFile)
{
    startNamed();
    for (const QString& title : {u"Export Table"_s, u"Import Table"_s}) {
        // One reply for each title, both queued before either item is triggered. Escape is sent to
        // the list, which has the focus, and has to close the dialog from there.
        modals.onWindow(title, [title](QWidget* dialog) {
            auto* list = control<QListWidget>(*dialog, u"lstTables"_s);
            EXPECT_EQ(list->count(), int(AllCsvTables.size()));
            EXPECT_EQ(dialog->focusWidget(), list);
            EXPECT_EQ(dialog->accessibleName(), title);
            EXPECT_EQ(dialog->objectName(), u"frmTableChoice"_s);
            EXPECT_EQ(list->accessibleName(), u"Table"_s);
            for (const QString& button : {u"cmdOK"_s, u"cmdCancel"_s})
                EXPECT_FALSE(control<QPushButton>(*dialog, button)->text().isEmpty());
            widgettest::saveScreenshot(*dialog, u"table-choice"_s);
            QTest::keyClick(list, Qt::Key_Escape);
        });
    }
    item(u"mnuFileExportTable"_s)->trigger();
    item(u"mnuFileImportTable"_s)->trigger();
    EXPECT_EQ(modals.seen().size(), 2u);
    // No file dialog was asked for: nothing was opened, and the only save path suggested came
    // before the two commands.
    EXPECT_EQ(ui.openDialogs, 0);
    EXPECT_EQ(ui.suggestedSavePaths.size(), 1u);  // the Save As of startNamed
}

// Each editor stores once before the table is read or written, and reloads
// once when an import replaced records.
struct CountCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(TableCommandsTest&)> run;
    int stores;
    int reloads;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableCommandCountTest : public TableCommandsTest, public ::testing::WithParamInterface<CountCase> {};

// Builds one file the import accepts and one it refuses, with PIN ID 0 in the first record, then
// runs the command of the case and compares the counts in every editor.
TEST_P(TableCommandCountTest, EachEditorStoresAndReloadsOnce)
{
    startNamed();
    const QByteArray pins = exportTableCsv(document.configuration(), CsvTable::Pins);
    ASSERT_TRUE(writeFile(filePath(u"pins.csv"_s), pins));
    ASSERT_TRUE(writeFile(filePath(u"bad.csv"_s), csvFileBytes(withCell(rowsOf(pins), 2, u"PinId"_s, u"0"_s))));
    // Created after the configuration was made and saved, so commands the editors received during
    // that setup are not counted.
    EditorCommandCounter commands(window);
    GetParam().run(*this);
    EXPECT_TRUE(commands.each(GetParam().stores, GetParam().reloads));
}

// The pairs show the order of the steps. A missing file or a cancelled dialog ends the import
// before any editor stores (0, 0). A refused file has been read, so the editors have stored, but
// nothing was replaced and nothing reloads (1, 0). Only an accepted import does both (1, 1).
INSTANTIATE_TEST_SUITE_P(
    Commands, TableCommandCountTest,
    ::testing::Values(
        CountCase{"Export", [](TableCommandsTest& test) { test.exportTable(CsvTable::Pins, test.filePath(u"out.csv"_s)); },
                  1, 0},
        CountCase{"ImportAccepted",
                  [](TableCommandsTest& test) { test.importTable(CsvTable::Pins, test.filePath(u"pins.csv"_s)); }, 1, 1},
        CountCase{"ImportRefused",
                  [](TableCommandsTest& test) { test.importTable(CsvTable::Pins, test.filePath(u"bad.csv"_s)); }, 1, 0},
        CountCase{"ImportOfAFileNotRead",
                  [](TableCommandsTest& test) { test.importTable(CsvTable::Pins, test.filePath(u"missing.csv"_s)); }, 0, 0},
        CountCase{"ImportWithTheFileDialogCancelled",
                  [](TableCommandsTest& test) {
                      // Written out instead of calling importTable because the file dialog has to
                      // answer nullopt, which stands for Cancel.
                      test.modals.onWindow(u"Import Table"_s, pick(CsvTable::Pins));
                      test.ui.openChoices.push_back(std::nullopt);
                      test.item(u"mnuFileImportTable"_s)->trigger();
                  },
                  0, 0}),
    [](const ::testing::TestParamInfo<CountCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Runs once for each entry of AllCsvTables, so a table added there is covered without a new test.
class ExportEachTableTest : public TableCommandsTest, public ::testing::WithParamInterface<CsvTable> {};

TEST_P(ExportEachTableTest, WritesWhatTheCoreExports)
{
    const CsvTable table = GetParam();
    startNamed();
    const QString path = filePath(u"out.csv"_s);
    exportTable(table, path);
    // Just the table dialog appears here, since the file dialog is scripted by ui and a successful
    // export shows no message.
    ASSERT_EQ(modals.seen().size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readFile(path), exportTableCsv(document.configuration(), table));
    // The dialog offers a name beside the configuration.
    EXPECT_EQ(ui.suggestedSavePaths.back(), filePath(u"ship-"_s + csvTableName(table) + u".csv"_s));
    // The extension is passed without its dot.
    EXPECT_EQ(ui.lastExtension, u"csv"_s);
    // Exporting only reads the configuration, so it must not make the program ask to save.
    EXPECT_FALSE(document.isChanged());
}

INSTANTIATE_TEST_SUITE_P(Tables, ExportEachTableTest, ::testing::ValuesIn(AllCsvTables),
                         [](const ::testing::TestParamInfo<CsvTable>& tableInfo) {
                             return csvTableName(tableInfo.param).toStdString();
                         });

TEST_F(TableCommandsTest, ExportTakesTheEntryBeingTyped)
{
    startNamed();
    // The name is still in the edit box when the export starts, so it reaches the file only if the
    // editors store before the table is written.
    typeExtensionName(u"Galley"_s);
    const QString path = filePath(u"out.csv"_s);
    exportTable(CsvTable::Extensions, path);
    const std::vector<QStringList> rows = rowsOf(readFile(path));
    ASSERT_GE(rows.size(), 2u);
    // The column is looked up in the header row, so the check does not depend on the order of the
    // columns; rows[1] is record 1.
    EXPECT_EQ(rows[1].at(rows[0].indexOf(u"Name"_s)), u"Galley"_s);
}

TEST_F(TableCommandsTest, AFailedExportSaysWhyAndTheConfigurationIsNeverReplaced)
{
    startNamed();
    const QByteArray configuration = readFile(filePath(u"ship.hcf"_s));
    // The first target is the open configuration's own file, which the command must refuse before
    // writing a byte; the second lies in a folder that does not exist.
    exportTable(CsvTable::Pins, filePath(u"ship.hcf"_s));
    exportTable(CsvTable::Pins, filePath(u"no-folder/out.csv"_s));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].title, u"Export Table"_s);
    EXPECT_TRUE(ui.messages[0].text.contains(u"is the configuration file"_s)) << ui.messages[0].text.toStdString();
    EXPECT_EQ(readFile(filePath(u"ship.hcf"_s)), configuration);
    EXPECT_TRUE(ui.messages[1].text.startsWith(u"'"_s + filePath(u"no-folder/out.csv"_s) + u"' could not be written: "_s))
        << ui.messages[1].text.toStdString();
    // The reason begins two characters after the position of ": ", so a text longer than that has
    // a reason and does not stop at the colon.
    EXPECT_GT(ui.messages[1].text.size(), ui.messages[1].text.indexOf(u": "_s) + 2);
    EXPECT_FALSE(QFile::exists(filePath(u"no-folder/out.csv"_s)));
}

TEST_F(TableCommandsTest, ARefusedImportNamesTheRowAndChangesNothingThenTheCorrectedOneIsTaken)
{
    startNamed();
    ASSERT_TRUE(showActive());
    window.onViewItem(0);
    const QString before = shownExtensionName();
    const std::vector<QStringList> rows = rowsOf(exportTableCsv(document.configuration(), CsvTable::Extensions));
    ASSERT_GE(rows.size(), 4u);
    // Record 1 renamed, and record 3 (row 4) given a PIN ID that does not exist.
    const std::vector<QStringList> renamed = withCell(rows, 2, u"Name"_s, u"Bridge"_s);
    // Row 2 holds a valid change and row 4 an invalid one. The import must apply both or neither,
    // so the good name in record 1 must not slip through when row 4 is refused.
    const QByteArray bad = csvFileBytes(withCell(renamed, 4, u"PinId"_s, u"999"_s));
    ASSERT_TRUE(writeFile(filePath(u"bad.csv"_s), bad));
    // The whole configuration as bytes, so that a change in any other table would show up as well.
    const QByteArray configuration = configurationBytes(document.configuration());

    // The table chosen with the keyboard.
    modals.onWindow(u"Import Table"_s, [](QWidget* dialog) {
        auto* list = control<QListWidget>(*dialog, u"lstTables"_s);
        // Starting on the tie lines, one step up has to land on the extensions, which stand
        // directly above them in the list, and Return then accepts the dialog.
        list->setCurrentRow(listRow(CsvTable::TieLines));
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ui.openChoices.push_back(filePath(u"bad.csv"_s));
    item(u"mnuFileImportTable"_s)->trigger();

    ASSERT_EQ(ui.messages.size(), 1u);
    const UserMessage& refusal = ui.messages.front();
    EXPECT_EQ(refusal.title, u"Import Table"_s);
    EXPECT_EQ(refusal.icon, MessageIcon::Exclamation);
    // The same bytes are imported into a copy to learn the reason the core gives. The message is
    // then checked against that reason, so its wording is not repeated here, and the document
    // stays out of the trial.
    Configuration trial = document.configuration();
    const CsvImportResult core = importTableCsv(trial, CsvTable::Extensions, bad);
    ASSERT_FALSE(core.ok);
    EXPECT_EQ(core.row, 4);
    EXPECT_EQ(core.column, u"PinId"_s);
    EXPECT_TRUE(refusal.text.contains(u"row 4, column PinId: "_s + core.reason)) << refusal.text.toStdString();
    EXPECT_TRUE(refusal.text.contains(u"unchanged"_s));
    EXPECT_EQ(configurationBytes(document.configuration()), configuration);
    EXPECT_FALSE(document.isChanged());
    // The editor, too, still shows the old name.
    EXPECT_EQ(shownExtensionName(), before);

    // The same rows without the wrong PIN ID, so only the new name of record 1 differs from the
    // configuration.
    const QByteArray corrected = csvFileBytes(renamed);
    ASSERT_TRUE(writeFile(filePath(u"good.csv"_s), corrected));
    importTable(CsvTable::Extensions, filePath(u"good.csv"_s));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].icon, MessageIcon::Information);
    EXPECT_TRUE(ui.messages[1].text.contains(u"records replaced"_s)) << ui.messages[1].text.toStdString();
    EXPECT_TRUE(document.isChanged());
    EXPECT_EQ(document.configuration().Extensions[1].Name.text(), u"Bridge"_s);
    // The open editor shows the new name without being reopened, which means it was reloaded after
    // the import.
    EXPECT_EQ(shownExtensionName(), u"Bridge"_s);
    // What the file did not change is as it was: an export gives the file back.
    EXPECT_EQ(exportTableCsv(document.configuration(), CsvTable::Extensions), corrected);
}

TEST_F(TableCommandsTest, AnImportKeepsTheEntryBeingTypedWhereTheFileDoesNotTouchIt)
{
    startNamed();
    const std::vector<QStringList> rows = rowsOf(exportTableCsv(document.configuration(), CsvTable::Extensions));
    ASSERT_GE(rows.size(), 3u);
    // Only record 2.
    const QByteArray csv = csvFileBytes({rows[0], withCell(rows, 3, u"Name"_s, u"Bridge"_s)[2]});
    // The file holds the header and one record: row 3 is index 2, which is record 2, and that
    // single row is picked out after its name was set.
    ASSERT_TRUE(writeFile(filePath(u"two.csv"_s), csv));
    typeExtensionName(u"Galley"_s);

    // Record 1 is being edited while record 2 is replaced. The editors must store "Galley" before
    // the import and reload after it; a reload without the store would overwrite the typed name
    // with the old one.
    importTable(CsvTable::Extensions, filePath(u"two.csv"_s));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information) << ui.messages[0].text.toStdString();
    EXPECT_EQ(shownExtensionName(), u"Galley"_s);
    EXPECT_EQ(document.configuration().Extensions[1].Name.text(), u"Galley"_s);
    EXPECT_EQ(document.configuration().Extensions[2].Name.text(), u"Bridge"_s);
    EXPECT_TRUE(document.isChanged());
}

TEST_F(TableCommandsTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    startNamed();
    const QByteArray configuration = configurationBytes(document.configuration());
    // The file was never written, so the import fails on opening it and the configuration must
    // stay the same byte for byte.
    importTable(CsvTable::Classes, filePath(u"missing.csv"_s));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith(u"'"_s + filePath(u"missing.csv"_s) + u"' could not be read: "_s))
        << ui.messages[0].text.toStdString();
    EXPECT_EQ(configurationBytes(document.configuration()), configuration);
    EXPECT_FALSE(document.isChanged());
}

// The program's own dialogs: the file dialogs offer CSV files, and the
// refusal is a message box with the row, the column and the reason.
class TableDialogsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The dialogs get the main window as their parent, and the document needs a configuration
        // because the two menu items are disabled without one.
        ui.setParentWidget(&window);
        ASSERT_TRUE(document.newConfiguration(4, 1));
    }
    // Answers the file dialog titled `title` with `name` in the folder.
    void chooseFile(const QString& title, const QString& name)
    {
        // Captured by value, since the name has to outlive this call until the file dialog opens.
        modals.onWindow(title, [this, name](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->selectedNameFilter(), u"CSV (*.csv)"_s);
            dialog->setDirectory(folder.path());
            // What a user types in the name box.
            control<QLineEdit>(*dialog, u"fileNameEdit"_s)->setText(name);
            // QFileDialog makes accept() protected, but it is public in QDialog; the cast allows
            // the call, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    // The order of these members matters: the document refers to ui and the window to the
    // document, so they are built in this order and destroyed in reverse.
    QTemporaryDir folder;
    DesktopDocumentUi ui;
    Document document{ui};
    MainWindow window{document};
    widgettest::ModalAnswers modals;
};

TEST_F(TableDialogsTest, ExportThenARefusedImportInAMessageBox)
{
    modals.onWindow(u"Export Table"_s, pick(CsvTable::Pins));
    // Typed without an extension; the file must still end up as "pins.csv".
    chooseFile(u"Save As"_s, u"pins"_s);
    control<QAction>(window, u"mnuFileExportTable"_s)->trigger();
    const QString exported = folder.filePath(u"pins.csv"_s);
    ASSERT_EQ(readFile(exported), exportTableCsv(document.configuration(), CsvTable::Pins));

    std::vector<QStringList> rows = rowsOf(readFile(exported));
    // Row 3 is record 2. The bad table then overwrites the exported file, so the import below
    // opens the same path.
    const QByteArray bad = csvFileBytes(withCell(rows, 3, u"PinId"_s, u"300"_s));
    ASSERT_TRUE(writeFile(exported, bad));
    // The table of the last command comes first.
    modals.onWindow(u"Import Table"_s, [](QWidget* dialog) {
        EXPECT_EQ(control<QListWidget>(*dialog, u"lstTables"_s)->currentRow(), listRow(CsvTable::Pins));
        control<QPushButton>(*dialog, u"cmdOK"_s)->click();
    });
    chooseFile(u"Open"_s, u"pins.csv"_s);
    modals.act([](QWidget* box) {
        widgettest::saveScreenshot(*box, u"import-table-refused"_s);
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    const QByteArray before = configurationBytes(document.configuration());
    control<QAction>(window, u"mnuFileImportTable"_s)->trigger();

    // Five modal windows in all: the table dialog and the file dialog of the export, the same two
    // of the import, and last the message box with the refusal.
    ASSERT_EQ(modals.seen().size(), 5u);
    const widgettest::SeenModal& refusal = modals.seen().back();
    EXPECT_EQ(refusal.title, u"Import Table"_s);
    EXPECT_EQ(refusal.icon, QMessageBox::Warning);
    EXPECT_TRUE(refusal.text.contains(u"row 3, column PinId: "_s)) << refusal.text.toStdString();
    EXPECT_EQ(configurationBytes(document.configuration()), before);
}

TEST_F(TableCommandsTest, TheHelpNamesTheItemsAsTheMenuShowsThem)
{
    HelpWindow help(programFolder());
    ASSERT_TRUE(help.hasHelpText());
    const QString page = help.browser()->toPlainText();
    // The caption is built from the menu item itself: "&Export Table..." becomes "File, Export
    // Table...". Renaming an item without changing the help page therefore fails here.
    for (const QString& name : {u"mnuFileExportTable"_s, u"mnuFileImportTable"_s}) {
        const QString caption = u"File, "_s + item(name)->text().remove(u'&');
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
    }
    help.show();
    help.browser()->scrollToAnchor(u"tables"_s);
    widgettest::saveScreenshot(help, u"help-tables"_s);
}

}  // namespace
