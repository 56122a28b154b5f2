// The Logbook window through the View menu, over a logbook file filled
// through the logbook itself: the ship's entries newest first, what an
// entry changed, two entries compared, a stored configuration opened as a
// document, the service report previewed and saved as PDF, a logbook that
// cannot be opened, and the logbook chosen in the options window.
#include "shell/DesktopTest.h"

#include "file/ProgramFolder.h"

#include "logbook/DesktopLogbook.h"
#include "logbook/EntryReport.h"
#include "print/ServiceReport.h"
#include "print/support/RecordingPageDevice.h"
#include "shell/HelpWindow.h"
#include "shell/OptionsDialog.h"
#include "shell/logbook/LogbookSetting.h"
#include "shell/logbook/LogbookSubWindow.h"
#include "shell/logbook/LogbookWindow.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace keelwise::testing {
namespace {

using widgettest::control;
using widgettest::ModalAnswers;

const QString Ship = u"MV Keel"_s;

QByteArray fileBytes(const Configuration& config)
{
    return configurationBytes(config);
}

LogEntry entryOf(LogOperation operation, const QString& ship, int hour)
{
    LogEntry entry;
    entry.time = QDateTime(QDate(2026, 12, 20), QTime(hour, 15), Qt::UTC);
    entry.ship = ship;
    entry.operation = operation;
    entry.port = u"/dev/ttyUSB0"_s;
    entry.outcome = LogOutcome::Ok;
    entry.user = u"surveyor"_s;
    entry.host = u"bench"_s;
    entry.programVersion = u"1.0"_s;
    return entry;
}

class LogbookWindowTest : public DesktopTest {
public:
    LogbookWindowTest()
    {
        // The ship as it was read, then as it was programmed: the Bridge
        // became the Galley and PIN 1 got a new code.
        Configuration read = fixtures::newConfiguration(2, 1);
        read.System.ShipName.setText(Ship);
        read.Extensions[1].Name.setText(u"Bridge"_s);
        read.Pins[1].Name.setText(u"Master"_s);
        read.Pins[1].PinCode = 1234;
        read.Pins[1].Enabled = 1;
        Configuration sent = read;
        sent.Extensions[1].Name.setText(u"Galley"_s);
        sent.Pins[1].PinCode = 5678;
        Configuration other = fixtures::newConfiguration(1, 0);
        other.System.ShipName.setText(u"MV Other"_s);

        logbookPath = folder.filePath(u"logbook.sqlite"_s);
        const std::optional<LogbookLocation> location = parseLogbookLocation(logbookPath).location;
        Logbook::Opening opening = Logbook::open(*location);
        EXPECT_TRUE(opening.logbook) << opening.failure.toStdString();
        Logbook& logbook = *opening.logbook;

        LogEntry obtain = entryOf(LogOperation::Obtain, Ship, 9);
        obtain.before = StoredConfiguration::of(fileBytes(read));
        obtainId = *logbook.add(obtain);
        LogEntry program = entryOf(LogOperation::Program, Ship, 10);
        program.before = StoredConfiguration::of(fileBytes(read));
        program.sent = StoredConfiguration::of(fileBytes(sent));
        program.programmed = true;
        program.verify = u"the exchange matches: 2 records"_s;
        // Run against the demo exchange.
        program.simulator = true;
        programId = *logbook.add(program);
        LogEntry elsewhere = entryOf(LogOperation::Program, u"MV Other"_s, 11);
        elsewhere.sent = StoredConfiguration::of(fileBytes(other));
        elsewhereId = *logbook.add(elsewhere);
        LogEntry verify = entryOf(LogOperation::Verify, Ship, 12);
        verify.before = StoredConfiguration::of(fileBytes(sent));
        verify.outcome = LogOutcome::Differences;
        verify.port = u"/dev/ttyS1"_s;
        verifyId = *logbook.add(verify);

        // The open configuration is the ship's, and the options name the file.
        window.openFile(writeConfiguration(u"keel.hcf"_s, Ship));
        document.settings().LogbookChoice = logbookPath;
    }
    ~LogbookWindowTest() override { QSettings().remove(u"logbook"_s); }

    // The View menu's "&Logbook".
    LogbookWindow& openLogbookWindow()
    {
        auto* item = window.findChild<QAction*>(u"mnuViewLogbook"_s);
        EXPECT_TRUE(item);
        EXPECT_TRUE(item && item->isEnabled());
        if (item)
            item->trigger();
        EXPECT_TRUE(window.logbookWindow());
        return *window.logbookWindow()->logbook();
    }
    template <class Control>
    Control* logbookControl(const char* name)
    {
        return control<Control>(*window.logbookWindow()->logbook(), QLatin1String(name));
    }
    void click(const char* name)
    {
        QPushButton* button = logbookControl<QPushButton>(name);
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }

    QString logbookPath;
    qint64 obtainId = 0;
    qint64 programId = 0;
    qint64 elsewhereId = 0;
    qint64 verifyId = 0;
    ModalAnswers answers;
};

QString spokenName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(LogbookWindowTest, TheViewMenusItemListsTheShipsEntriesNewestFirst)
{
    QMenu* view = window.findChild<QMenu*>(u"mnuView"_s);
    ASSERT_TRUE(view);
    const QList<QAction*> items = view->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.last()->objectName(), u"mnuViewLogbook"_s);
    EXPECT_EQ(items.last()->text(), u"&Logbook"_s);
    EXPECT_TRUE(items.at(items.size() - 2)->isSeparator());
    EXPECT_EQ(items.at(8)->objectName(), u"mnuViewItem8"_s) << "the existing items keep their places";

    LogbookWindow& logbook = openLogbookWindow();
    EXPECT_EQ(window.logbookWindow()->windowTitle(), u"Logbook"_s);
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), window.logbookWindow());
    EXPECT_EQ(logbook.listedIds(), (std::vector<qint64>{verifyId, programId, obtainId}));
    QTreeWidget* list = logbookControl<QTreeWidget>("lstEntries");
    EXPECT_EQ(spokenName(list), u"Entries"_s);
    const QTreeWidgetItem* newest = list->topLevelItem(0);
    const QDateTime shown = QDateTime::fromString(newest->text(1), u"yyyy-MM-dd HH:mm:ss"_s);
    EXPECT_EQ(shown.toUTC(), QDateTime(QDate(2026, 12, 20), QTime(12, 15), Qt::UTC)) << "local time";
    EXPECT_EQ(newest->text(2), Ship);
    EXPECT_EQ(newest->text(3), u"verify"_s);
    EXPECT_EQ(newest->text(4), u"differences"_s);
    EXPECT_EQ(newest->text(5), u"/dev/ttyS1"_s);
    EXPECT_EQ(list->topLevelItem(1)->text(5), u"/dev/ttyUSB0 (simulator)"_s) << "a demo run is marked";
    EXPECT_TRUE(logbookControl<QLabel>("labLogbook")->text().contains(QDir::toNativeSeparators(logbookPath)));
    for (const char* name : {"cmdShowChanges", "cmdCompare", "cmdOpenDocument", "cmdPreviewReport",
                             "cmdSaveReportPdf", "chkAllShips", "txtDetails"})
        EXPECT_FALSE(spokenName(logbookControl<QWidget>(name)).isEmpty()) << name;

    logbookControl<QCheckBox>("chkAllShips")->setChecked(true);
    EXPECT_EQ(logbook.listedIds(), (std::vector<qint64>{verifyId, elsewhereId, programId, obtainId}));
    logbookControl<QCheckBox>("chkAllShips")->setChecked(false);
    EXPECT_EQ(logbook.listedIds().size(), 3u);

    // Closed, it comes back with what the logbook holds then.
    window.logbookWindow()->close();
    {
        Logbook::Opening opening = Logbook::open(*parseLogbookLocation(logbookPath).location);
        ASSERT_TRUE(opening.logbook);
        opening.logbook->add(entryOf(LogOperation::ResetLastUser, Ship, 13));
    }
    EXPECT_EQ(openLogbookWindow().listedIds().size(), 4u);
    EXPECT_FALSE(window.logbookWindow()->isHidden());

    // Another ship's configuration opened: the window lists that ship's.
    EXPECT_TRUE(window.openFile(writeConfiguration(u"other.hcf"_s, u"MV Other"_s)));
    EXPECT_EQ(window.logbookWindow()->logbook()->listedIds(), (std::vector<qint64>{elsewhereId}));
}

TEST_F(LogbookWindowTest, AnEntrysChangesNameTheFieldsWithThePinCodeMasked)
{
    LogbookWindow& logbook = openLogbookWindow();
    logbook.selectIds({programId});
    click("cmdShowChanges");
    const QString details = logbook.detailsText();
    EXPECT_TRUE(details.contains(u"against the configuration read before the run"_s)) << details.toStdString();
    EXPECT_TRUE(details.contains(u"Read back: the exchange matches: 2 records"_s)) << details.toStdString();
    EXPECT_TRUE(details.contains(u"Name: before \"Bridge\", after \"Galley\""_s)) << details.toStdString();
    EXPECT_TRUE(details.contains(u"PIN: before ****, after ****"_s)) << details.toStdString();
    EXPECT_FALSE(details.contains(u"1234"_s) || details.contains(u"5678"_s));

    // Return on the list shows the current entry's: the ship's first has
    // nothing earlier.
    QTreeWidget* list = logbookControl<QTreeWidget>("lstEntries");
    logbook.selectIds({obtainId});
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(logbook.detailsText().contains(u"The ship has no earlier entry."_s)) << logbook.detailsText().toStdString();
}

TEST_F(LogbookWindowTest, TwoEntriesCompareTheirConfigurations)
{
    LogbookWindow& logbook = openLogbookWindow();
    QPushButton* compare = logbookControl<QPushButton>("cmdCompare");
    logbook.selectIds({obtainId});
    EXPECT_FALSE(compare->isEnabled()) << "one entry is no pair";
    logbook.selectIds({verifyId, obtainId});
    EXPECT_FALSE(logbookControl<QPushButton>("cmdShowChanges")->isEnabled());
    click("cmdCompare");
    const QString details = logbook.detailsText();
    const QString older = u"entry %1"_s.arg(obtainId);
    const QString newer = u"entry %1"_s.arg(verifyId);
    EXPECT_TRUE(details.contains(u"Name: %1 \"Bridge\", %2 \"Galley\""_s.arg(older, newer))) << details.toStdString();
    EXPECT_TRUE(details.contains(u"PIN: %1 ****, %2 ****"_s.arg(older, newer))) << details.toStdString();
    EXPECT_FALSE(details.contains(u"5678"_s));

    // The same configuration (sent, then read back) has no difference.
    logbook.selectIds({programId, verifyId});
    click("cmdCompare");
    EXPECT_TRUE(logbook.detailsText().contains(u"The two configurations are the same."_s))
        << logbook.detailsText().toStdString();
}

TEST_F(LogbookWindowTest, AnEntrysConfigurationOpensAsANewUntitledDocument)
{
    window.onViewItem(0);
    extensionsControl<QLineEdit>("txtName")->setText(u"Unsaved"_s);
    document.setChanged(true);
    LogbookWindow& logbook = openLogbookWindow();
    logbook.selectIds({programId});
    ui.saveAnswers.push_back(SaveAnswer::No);
    click("cmdOpenDocument");

    ASSERT_EQ(ui.questions.size(), 1u) << "the save question for the open one";
    EXPECT_EQ(window.windowTitle(), u"Keelwise [Untitled]"_s);
    EXPECT_TRUE(document.isUntitled());
    EXPECT_TRUE(document.isChanged());
    EXPECT_EQ(document.configuration().Extensions[1].Name.text(), u"Galley"_s) << "the configuration sent";
    EXPECT_EQ(document.configuration().Pins[1].PinCode, 5678);
    EXPECT_EQ(extensionsControl<QLineEdit>("txtName")->text(), u"Galley"_s) << "the editors show it";
}

// What pdftotext reads in a file.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(LogbookWindowTest, AnEntrysServiceReportIsPreviewedAndSavedAsPdf)
{
    LogbookWindow& logbook = openLogbookWindow();
    logbook.selectIds({programId});

    // The preview holds the report's sheets.
    int previewPages = -1;
    answers.onWindow(u"Print Preview"_s, [&](QWidget* preview) {
        if (auto* view = preview->findChild<QPrintPreviewWidget*>())
            previewPages = view->pageCount();
        preview->resize(900, 760);
        widgettest::saveScreenshot(*preview, u"frmLogbook-report-preview"_s);
        preview->close();
    });
    click("cmdPreviewReport");
    Logbook::Opening opening = Logbook::open(*parseLogbookLocation(logbookPath).location);
    ASSERT_TRUE(opening.logbook);
    QString failure;
    const std::optional<ServiceReportContent> content =
        serviceReportContent(*opening.logbook, *opening.logbook->entry(programId), false, failure);
    ASSERT_TRUE(content) << failure.toStdString();
    RecordingPageDevice recorded;
    ASSERT_TRUE(printServiceReport(*content, recorded).ok());
    EXPECT_GE(previewPages, 1);
    EXPECT_EQ(previewPages, recorded.sheetCount());

    // Saved as PDF, under the name asked for.
    const QString pdf = folder.filePath(u"service.pdf"_s);
    QString suggested;
    logbook.setPdfPathChooser([&](const QString& name) {
        suggested = name;
        return pdf;
    });
    click("cmdSaveReportPdf");
    EXPECT_EQ(suggested, u"service-report-%1.pdf"_s.arg(programId));
    EXPECT_TRUE(logbook.lastPdfResult().ok());
    EXPECT_EQ(logbook.lastPdfResult().pages, recorded.sheetCount());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(Ship)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Galley"_s)) << text.toStdString();
    // The report names what the changes are measured against once.
    EXPECT_TRUE(text.contains(QRegularExpression(u"Measured against: +the configuration read before the run"_s)))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"5678"_s)) << "PIN codes masked";
    EXPECT_TRUE(logbook.detailsText().contains(QDir::toNativeSeparators(pdf)));

    // Cancelled in the file dialog: nothing is written.
    QFile::remove(pdf);
    logbook.setPdfPathChooser([](const QString&) { return QString(); });
    click("cmdSaveReportPdf");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(LogbookWindowTest, ALogbookThatCannotBeOpenedIsSaidSoWithTheReason)
{
    struct Case {
        const char* what;
        QString choice;
        QString expected;  // the core's own text
    };
    const QString notLogbook = folder.filePath(u"not-a-logbook.sqlite"_s);
    {
        QFile file(notLogbook);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const std::vector<Case> cases{
        {"a file that is no database", notLogbook,
         Logbook::open(*parseLogbookLocation(notLogbook).location).failure},
        {"a text that names none", u"mysql://office/logbook"_s,
         parseLogbookLocation(u"mysql://office/logbook"_s).error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.expected.isEmpty());
        document.settings().LogbookChoice = c.choice;
        LogbookWindow& logbook = openLogbookWindow();
        EXPECT_EQ(logbookControl<QLabel>("labLogbook")->text(), c.expected);
        EXPECT_TRUE(logbook.listedIds().empty());
        for (const char* name : {"cmdShowChanges", "cmdCompare", "cmdOpenDocument", "cmdPreviewReport",
                                 "cmdSaveReportPdf"})
            EXPECT_FALSE(logbookControl<QPushButton>(name)->isEnabled()) << name;
    }
    // Back to a sound one, the window lists it again.
    document.settings().LogbookChoice = logbookPath;
    EXPECT_EQ(openLogbookWindow().listedIds().size(), 3u);
}

TEST_F(LogbookWindowTest, TheOptionsWindowNamesTheLogbookAndANewChoiceIsUsedAndKept)
{
    const QString second = folder.filePath(u"second.sqlite"_s);
    {
        Logbook::Opening opening = Logbook::open(*parseLogbookLocation(second).location);
        ASSERT_TRUE(opening.logbook);
        opening.logbook->add(entryOf(LogOperation::Obtain, Ship, 8));
    }
    LogbookWindow& logbook = openLogbookWindow();
    ASSERT_EQ(logbook.listedIds().size(), 3u);

    QString shown;
    QString offered;
    answers.onWindow(u"Keelwise Options"_s, [&](QWidget* options) {
        auto* line = control<QLineEdit>(*options, u"txtLogbook"_s);
        shown = line->text();
        widgettest::saveScreenshot(*options, u"frmKWOptions-logbook"_s);
        static_cast<OptionsDialog*>(options)->setLogbookFileChooser([&](const QString& current) {
            offered = current;
            return second;
        });
        control<QPushButton>(*options, u"cmdChooseLogbook"_s)->click();
        control<QPushButton>(*options, u"cmdOK"_s)->click();
    });
    window.onOptionsItem(0);

    EXPECT_EQ(shown, QDir::toNativeSeparators(logbookPath));
    EXPECT_EQ(offered, shown);
    EXPECT_EQ(document.settings().LogbookChoice, QDir::toNativeSeparators(second));
    EXPECT_EQ(logbook.listedIds().size(), 1u) << "the window follows the choice";
    EXPECT_TRUE(logbookControl<QLabel>("labLogbook")->text().contains(QDir::toNativeSeparators(second)));
    // Kept for the next run.
    ProgramSettings next;
    loadLogbookChoice(next);
    EXPECT_EQ(next.LogbookChoice, QDir::toNativeSeparators(second));
}

TEST_F(LogbookWindowTest, TheOptionsWindowRefusesATextThatNamesNoLogbookAndAcceptsAServerUrl)
{
    OptionsDialog options(document.settings(), &window);
    options.show();
    auto* line = control<QLineEdit>(options, u"txtLogbook"_s);
    EXPECT_EQ(spokenName(line), u"Logbook"_s);
    line->setText(u"postgresql://office"_s);
    answers.answer(u"OK"_s);
    control<QPushButton>(options, u"cmdOK"_s)->click();
    QTRY_COMPARE(answers.seen().size(), std::size_t(1));
    EXPECT_TRUE(answers.seen()[0].text.contains(u"names no logbook"_s)) << answers.seen()[0].text.toStdString();
    EXPECT_TRUE(options.isVisible()) << "the window stays for a better text";
    EXPECT_EQ(document.settings().LogbookChoice, logbookPath);

    line->setText(u"postgresql://surveyor:secret@fleet.example.com/logbook"_s);
    control<QPushButton>(options, u"cmdOK"_s)->click();
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(document.settings().LogbookChoice, u"postgresql://surveyor:secret@fleet.example.com/logbook"_s);
    // Shown again without the password.
    options.show();
    EXPECT_EQ(line->text(), u"postgresql://surveyor@fleet.example.com/logbook"_s);
    // Emptied: back to KEELWISE_LOGBOOK.
    line->clear();
    control<QPushButton>(options, u"cmdOK"_s)->click();
    EXPECT_TRUE(document.settings().LogbookChoice.isEmpty());
    EXPECT_EQ(desktopLogbookLocation(document.settings()).location->displayName(),
              chooseLogbookLocation(QString()).location->displayName());
}

TEST_F(LogbookWindowTest, TheHelpNamesEveryControlOfTheWindowAndTheOptionsLine)
{
    HelpWindow help(programFolder());
    ASSERT_TRUE(help.hasHelpText());
    const QString page = help.browser()->toPlainText();
    LogbookWindow& logbook = openLogbookWindow();
    QStringList captions;
    for (const QAbstractButton* button : logbook.findChildren<QAbstractButton*>())
        captions << button->text().remove(u'&');
    ASSERT_GE(captions.size(), 6);
    OptionsDialog options(document.settings());
    captions << control<QPushButton>(options, u"cmdChooseLogbook"_s)->text().remove(u'&')
             << control<QGroupBox>(options, u"f3Logbook"_s)->title();
    for (const QString& caption : captions)
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
    EXPECT_TRUE(page.contains(u"View, Logbook"_s));
}

TEST_F(LogbookWindowTest, TheWindowIsPictured)
{
    window.resize(1000, 760);
    ASSERT_TRUE(showActive());
    LogbookWindow& logbook = openLogbookWindow();
    window.logbookWindow()->resize(760, 520);
    logbook.selectIds({programId});

    // Tab goes from the box through the list to the buttons that can act
    // and on to the details; Space presses the button with the focus.
    logbookControl<QCheckBox>("chkAllShips")->setFocus(Qt::TabFocusReason);
    QStringList focused;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(focused, (QStringList{u"lstEntries"_s, u"cmdShowChanges"_s, u"cmdOpenDocument"_s, u"cmdPreviewReport"_s,
                                    u"cmdSaveReportPdf"_s, u"txtDetails"_s}))
        << "Compare Two is off with one entry selected";
    QPushButton* showChanges = logbookControl<QPushButton>("cmdShowChanges");
    showChanges->setFocus(Qt::TabFocusReason);
    QTest::keyClick(showChanges, Qt::Key_Space);
    EXPECT_TRUE(logbook.detailsText().contains(u"Galley"_s));
    QTest::qWait(20);
    widgettest::saveScreenshot(*window.logbookWindow(), u"frmLogbook"_s);
    widgettest::saveScreenshot(window, u"frmLogbook-in-main-window"_s);
    EXPECT_FALSE(logbook.detailsText().isEmpty());
}

}  // namespace
}  // namespace keelwise::testing
