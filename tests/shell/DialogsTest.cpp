/*
 * Drives the new-configuration dialog, the save question and the options dialog through their real
 * widgets. A modal call blocks its caller, so a test first queues an action with whenModal and
 * then opens the dialog; the action runs inside the dialog's own event loop, presses the buttons
 * and so lets the call return. The test then checks the answer that came back or the settings left
 * behind. The port check works differently: its dialog is shown without blocking, and ModalAnswers
 * deals with the message boxes it raises.
 */
#include "link/SerialLink.h"
#include "model/ProgramSettings.h"
#include "shell/DesktopDocumentUi.h"
#include "shell/NewConfigurationDialog.h"
#include "shell/OptionsDialog.h"
#include "link/PortDoctor.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace Qt::StringLiterals;

using namespace keelwise;
using Button = NewConfigurationAnswer::Button;

namespace {

// Acts on the modal dialog once it is up.
void whenModal(std::function<void(QWidget*)> act)
{
    // A zero timer fires only when an event loop runs, which here is the loop the dialog starts.
    // So whenModal has to come before the blocking call, and one call serves one dialog.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // The assertion leaves only this lambda, so act never gets a null widget, but the test
        // around it carries on.
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

// The index is the port number itself: optComm(d, 2) is the button found checked when
// CommPortNumber is 2.
QRadioButton* optComm(const QWidget& dialog, int port)
{
    return widgettest::control<QRadioButton>(dialog, "optComm", port);
}
QLabel* labCommDevice(const QWidget& dialog, int port)
{
    return widgettest::control<QLabel>(dialog, "labCommDevice", port);
}
QComboBox* comDevice(const QWidget& dialog)
{
    return widgettest::control<QComboBox>(dialog, u"comDevice"_s);
}
QPushButton* cmdOK(const QWidget& dialog)
{
    return widgettest::control<QPushButton>(dialog, u"cmdOK"_s);
}
QPushButton* cmdCancel(const QWidget& dialog)
{
    return widgettest::control<QPushButton>(dialog, u"cmdCancel"_s);
}

}  // namespace

TEST(NewConfigurationDialog, StartsWithThirtyTwoExtensionsAndThreeDigits)
{
    NewConfigurationDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Configuration"));
    EXPECT_TRUE(widgettest::control<QRadioButton>(dialog, "optNoSlots", 4)->isChecked());
    EXPECT_TRUE(widgettest::control<QRadioButton>(dialog, "optExtDigit", 1)->isChecked());
    EXPECT_TRUE(widgettest::control<QPushButton>(dialog, QStringLiteral("cmdOK"))->isDefault());
    // Read before any button is pressed: the selections are already filled in, but the button
    // counts as Cancel. The numbers are the indexes of the checked buttons, so optNoSlots 4 gives
    // slotCount 4 and optExtDigit 1 gives extDigits 1.
    const NewConfigurationAnswer answer = dialog.answer();
    EXPECT_EQ(answer.button, Button::Cancel);
    EXPECT_EQ(answer.slotCount, 4);
    EXPECT_EQ(answer.extDigits, 1);
}

TEST(NewConfigurationDialog, ButtonsAndEscapeGiveTheirAnswers)
{
    DesktopDocumentUi ui;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<NewConfigurationDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        widgettest::control<QRadioButton>(*dialog, "optNoSlots", 1)->click();
        widgettest::control<QRadioButton>(*dialog, "optExtDigit", 0)->click();
        widgettest::control<QPushButton>(*dialog, QStringLiteral("cmdOK"))->click();
    });
    NewConfigurationAnswer answer = ui.askNewConfiguration();
    EXPECT_EQ(answer.button, Button::Ok);
    EXPECT_EQ(answer.slotCount, 1);
    EXPECT_EQ(answer.extDigits, 0);

    // Escape is not the same as the Cancel button in this dialog: it answers Open, while cmdCancel
    // below answers Cancel.
    whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ui.askNewConfiguration().button, Button::Open);

    whenModal([](QWidget* modal) { widgettest::control<QPushButton>(*modal, QStringLiteral("cmdCancel"))->click(); });
    EXPECT_EQ(ui.askNewConfiguration().button, Button::Cancel);
}

TEST(DesktopDocumentUi, SaveQuestionHasYesNoCancelWithCancelTheDefault)
{
    DesktopDocumentUi ui;
    const UserMessage question{QStringLiteral("Save Changes to 'Untitled'"), QStringLiteral("KeelWISE"),
                               MessageIcon::Question};
    for (const auto& [button, expected] : {std::pair{QMessageBox::No, SaveAnswer::No},
                                           std::pair{QMessageBox::Yes, SaveAnswer::Yes},
                                           std::pair{QMessageBox::Cancel, SaveAnswer::Cancel}}) {
        // Queued anew in each round because the timer fires once. The init-capture copies the
        // button, since a structured binding cannot be captured by its plain name before C++20.
        whenModal([button = button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("KeelWISE"));
            EXPECT_EQ(box->text(), QStringLiteral("Save Changes to 'Untitled'"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->buttons().size(), 3);
            // With Cancel the default, pressing Return neither saves nor discards the changes.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
            box->button(button)->click();
        });
        EXPECT_EQ(ui.askSaveChanges(question), expected);
    }
    // The filter string alternates caption and pattern between bars. Its four parts give two Qt
    // filters, the captions alone, because these already carry their pattern in parentheses.
    EXPECT_EQ(DesktopDocumentUi::dialogFilters(QStringLiteral("All Files (*.*)|*.*|Keelwise (*.hcf)|*.hcf")),
              (QStringList{u"All Files (*.*)"_s, u"Keelwise (*.hcf)"_s}));
}

TEST(OptionsDialog, PortChoiceLastsOnlyThroughOk)
{
    ProgramSettings settings;
    settings.CommPortNumber = 1;
    // Each run builds a new dialog on the same settings, so whatever a later run finds in its
    // controls has come through the settings. Capturing the dialog by reference works because
    // exec() returns before it goes out of scope.
    auto runDialog = [&settings](std::function<void(OptionsDialog&)> act) {
        OptionsDialog dialog(settings);
        whenModal([&dialog, act](QWidget*) { act(dialog); });
        dialog.exec();
    };

    runDialog([](OptionsDialog& d) {
        EXPECT_TRUE(optComm(d, 1)->isChecked());
        EXPECT_EQ(labCommDevice(d, 3)->text(), comPortDeviceName(3));
        optComm(d, 3)->click();
        cmdCancel(d)->click();
    });
    // Port 3 was clicked and then cancelled, so the settings still hold 1.
    EXPECT_EQ(settings.CommPortNumber, 1);

    runDialog([](OptionsDialog& d) { cmdOK(d)->click(); });
    EXPECT_EQ(settings.CommPortNumber, 1);
    EXPECT_TRUE(settings.CommPortDevice.isEmpty());

    runDialog([](OptionsDialog& d) {
        optComm(d, 2)->click();
        EXPECT_EQ(comDevice(d)->currentText(), comPortDeviceName(2));
        cmdOK(d)->click();
    });
    EXPECT_EQ(settings.CommPortNumber, 2);
    // The box showed the standard device name of port 2, and that name is not stored: an empty
    // CommPortDevice leaves the choice to the port number.
    EXPECT_TRUE(settings.CommPortDevice.isEmpty());

    runDialog([](OptionsDialog& d) {
        EXPECT_TRUE(optComm(d, 2)->isChecked());
        // A device that differs from the port's standard name is stored as text and shown again by
        // the next dialog.
        comDevice(d)->setCurrentText(QStringLiteral("/dev/ttyUSB7"));
        cmdOK(d)->click();
    });
    EXPECT_EQ(settings.CommPortDevice, QStringLiteral("/dev/ttyUSB7"));

    runDialog([](OptionsDialog& d) {
        EXPECT_EQ(comDevice(d)->currentText(), QStringLiteral("/dev/ttyUSB7"));
        cmdOK(d)->click();
    });
    EXPECT_EQ(settings.CommPortDevice, QStringLiteral("/dev/ttyUSB7"));
}

// Check Port checks the device in the device box and shows each finding and
// the verdict: a server that answers on loopback is ready, a missing device
// is not.
TEST(OptionsDialog, CheckPortShowsTheFindingsAndTheVerdictOfTheDeviceInTheBox)
{
    // Listening without a port number lets the system pick a free one, which is read back for the
    // socket address. The server only has to accept the connection at system level; nothing is
    // sent by the test.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString answering = u"socket://127.0.0.1:"_s + QString::number(server.serverPort());
    const QString missing = u"/dev/ttyKeelwiseMissing7"_s;
    ProgramSettings settings;
    OptionsDialog dialog(settings);
    dialog.show();
    auto* check = widgettest::control<QPushButton>(dialog, u"cmdCheckPort"_s);
    EXPECT_EQ(check->accessibleName(), u"Check Port"_s);
    widgettest::saveScreenshot(dialog, u"frmKWOptions-checkport"_s);

    widgettest::ModalAnswers answers;
    // The replies stand in the order of the loop below: OK for the answering server's box, then
    // closing the box for the missing device. Swapping the devices would mix up the checks on
    // seen()[0] and seen()[1].
    answers.answer(u"OK"_s);
    answers.act([](QWidget* box) {
        widgettest::saveScreenshot(*box, u"frmKWOptions-checkport-notready"_s);
        box->close();
    });
    for (const QString& device : {answering, missing}) {
        widgettest::control<QComboBox>(dialog, u"comDevice"_s)->setCurrentText(device);
        check->click();
    }
    ASSERT_EQ(answers.seen().size(), 2u);
    const widgettest::SeenModal& ready = answers.seen()[0];
    EXPECT_EQ(ready.title, u"Check Port"_s);
    EXPECT_EQ(ready.text, answering + u": ready"_s);
    EXPECT_EQ(ready.icon, QMessageBox::Information);
    const widgettest::SeenModal& notReady = answers.seen()[1];
    EXPECT_TRUE(notReady.text.startsWith(u"Stops the port: There is no serial device "_s + missing))
        << notReady.text.toStdString();
    // The findings come first and the verdict stands on the last line, hence one check at the
    // start and one at the end of the text.
    EXPECT_TRUE(notReady.text.endsWith(u"\n"_s + missing + u": not ready"_s)) << notReady.text.toStdString();
    EXPECT_EQ(notReady.icon, QMessageBox::Warning);
    // Checking chose nothing: the settings are as they were.
    EXPECT_TRUE(settings.CommPortDevice.isEmpty());
    dialog.reject();
}

