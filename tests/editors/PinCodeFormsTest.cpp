// Every view of a PIN record writes its code in the same form: the PIN
// window, `keelwise-cli show` and the CSV table. The report prints the stored
// number, so it agrees with them except for the leading zeros below 1000.
#include "csv/CsvFormat.h"
#include "csv/TableCsv.h"
#include "file/ConfigFile.h"
#include "editors/PinsWindow.h"
#include "editors/TestEditorHost.h"
#include "print/PrintRun.h"
#include "print/SectionReports.h"
#include "print/support/RecordingPageDevice.h"
#include "support/CliRunner.h"
#include "support/Controls.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace keelwise;
using namespace keelwise::testing;

namespace {

struct Case {
    std::int16_t stored;
    const char* shown;
    const char* reported;
};
// Stored values the window can hold and ones only a file or an obtain
// brings: a negative code, none, a usual one, an obtained inactive PIN, the
// largest value of the field.
constexpr Case Cases[] = {
    {-5, "-5", "-5"},       {0, "0000", "0"},          {42, "0042", "42"},
    {1234, "1234", "1234"}, {12221, "12221", "12221"}, {32767, "32767", "32767"},
};

// The PIN IDs 1.. of the cases, all active so that the report prints them.
void storeCases(Configuration& config)
{
    int id = 1;
    for (const Case& c : Cases) {
        PinRecord& pin = config.Pins[std::size_t(id++)];
        pin.Name.setText(QStringLiteral("Holder"));
        pin.PinCode = c.stored;
        pin.Enabled = FlagOn;
    }
}

QString windowForm(PinsWindow& window, int row)
{
    return widgettest::control<QLineEdit>(window, "txtPIN", row)->text();
}

// "  7  "Holder"  active  PIN 0042  access: ..." for PIN ID `id`.
QString showForm(const QString& shown, int id)
{
    const QRegularExpression line(QStringLiteral("^ *%1  \"[^\"]*\"  \\w+  PIN (\\S+)  ").arg(id),
                                  QRegularExpression::MultilineOption);
    return line.match(shown).captured(1);
}

QString csvForm(const QByteArray& table, int id)
{
    const ParsedCsv parsed = parseCsv(csvFileText(table), QLatin1Char(','));
    const qsizetype column = parsed.rows.front().indexOf(QStringLiteral("PinCode"));
    return parsed.rows.at(std::size_t(id)).at(column);
}

// The report frames a number with a blank on either side ("-5 " has its
// sign in the first place); the code inside the frame is the form.
QString reportForm(const Configuration& config, int id)
{
    RecordingPageDevice device;
    EXPECT_TRUE(device.Begin(210, 297));
    PrintRun run(config, device);
    PrintPinRow(run, id, 30);
    for (const RecordedOperation& op : device.operations()) {
        if (op.kind == RecordedOperation::Kind::Text && std::abs(op.from.x() - 147) < 1e-6)
            return op.text.trimmed();
    }
    return {};
}

}  // namespace

TEST(PinCodeForms, WindowShowAndCsvWriteEveryCodeAlikeAndTheReportItsNumber)
{
    TestEditorHost host;
    storeCases(host.config);
    EditorStage stage;
    PinsWindow* window = stage.add(new PinsWindow(host));
    window->sendCommand(QStringLiteral("U"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("pins.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(host.config, file).ok());
    const fixtures::CliRun show = fixtures::runCli({QStringLiteral("show"), file});
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    const QByteArray csv = exportTableCsv(host.config, CsvTable::Pins);

    int id = 1;
    for (const Case& c : Cases) {
        const std::string expected = c.shown;
        EXPECT_EQ(windowForm(*window, id - 1).toStdString(), expected) << "PIN window, stored " << c.stored;
        EXPECT_EQ(showForm(show.out, id).toStdString(), expected) << "show, stored " << c.stored;
        EXPECT_EQ(csvForm(csv, id).toStdString(), expected) << "CSV, stored " << c.stored;
        EXPECT_EQ(reportForm(host.config, id).toStdString(), std::string(c.reported)) << "report, stored " << c.stored;
        ++id;
    }
}
