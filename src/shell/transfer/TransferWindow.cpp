#include "shell/transfer/TransferWindow.h"

#include "shell/common/MessageBoxes.h"
#include "shell/common/Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace keelwise {

TransferWindow::TransferWindow(Configuration& config, QWidget* parent)
    : CancelOnlyDialog(parent),
      labMessage1(new QLabel(this)),
      labMessage2(new QLabel(this)),
      pnlLevel(new QProgressBar(this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      driver_(config, *this)
{
    setObjectName(QStringLiteral("frmTrans"));
    setWindowTitle(QStringLiteral("Keelwise"));
    labMessage1->setObjectName(QStringLiteral("labMessage1"));
    labMessage2->setObjectName(QStringLiteral("labMessage2"));
    labMessage1->setAlignment(Qt::AlignCenter);
    labMessage2->setAlignment(Qt::AlignCenter);
    // No fixed accessible names: a screen reader says what the lines show.
    // Room for the longest operation line without the window changing size.
    labMessage1->setMinimumWidth(twips::toPixels(4800));
    // An empty line keeps its height, so the window does not move off the
    // centre when the texts come.
    for (QLabel* label : {labMessage1, labMessage2}) {
        label->setText(QStringLiteral("Xy"));
        label->setFixedHeight(label->sizeHint().height());
        label->clear();
    }
    pnlLevel->setObjectName(QStringLiteral("pnlLevel"));
    pnlLevel->setAccessibleName(QStringLiteral("Progress"));
    pnlLevel->setRange(0, 100);
    pnlLevel->setValue(0);
    pnlLevel->setTextVisible(true);
    pnlLevel->setMinimumHeight(twips::toPixels(300));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setMinimumSize(twips::size(1095, 375));
    cmdCancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips::toPixels(240), twips::toPixels(240), twips::toPixels(240), twips::toPixels(240));
    layout->setSpacing(twips::toPixels(120));
    layout->addWidget(labMessage1);
    layout->addWidget(labMessage2);
    layout->addSpacing(twips::toPixels(60));
    layout->addWidget(pnlLevel);
    layout->addSpacing(twips::toPixels(60));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCancel, &QPushButton::clicked, this, &TransferWindow::cancelRun);
    connect(&driver_, &TransferDriver::runFinished, this, &TransferWindow::finish);
}

TransferWindow::~TransferWindow() = default;

std::optional<TransferOutcome> TransferWindow::run(TransferOperation operation, const PortChoice& port)
{
    operation_ = operation;
    port_ = port;
    started_ = false;
    labMessage1->clear();
    labMessage2->clear();
    pnlLevel->setValue(0);
    exec();
    if (!started_)
        return std::nullopt;
    return driver_.outcome();
}

bool TransferWindow::isRunning() const
{
    return driver_.isRunning();
}

void TransferWindow::cancelRun()
{
    // Before the run has begun there is nothing to tell the exchange.
    if (!driver_.isRunning()) {
        finish();
        return;
    }
    driver_.cancel();
}

void TransferWindow::setReplyTimeout(int milliseconds)
{
    driver_.setReplyTimeout(milliseconds);
}

void TransferWindow::showEvent(QShowEvent* event)
{
    CancelOnlyDialog::showEvent(event);
    // The run starts once the window is up, as the opening steps expect.
    QTimer::singleShot(0, this, &TransferWindow::startRun);
}

void TransferWindow::startRun()
{
    if (isLeaving() || started_)
        return;
    if (!driver_.start(operation_, port_)) {
        finish();
        return;
    }
    started_ = true;
    // The resets end as they start.
    if (!driver_.isRunning())
        finish();
}

void TransferWindow::finish()
{
    if (isLeaving())
        return;
    pnlLevel->setValue(0);
    leave(QDialog::Accepted);
}

void TransferWindow::showOperation(const QString& text)
{
    labMessage1->setText(text);
}

void TransferWindow::showSection(const QString& text)
{
    labMessage2->setText(text);
}

void TransferWindow::showGauge(int percent)
{
    pnlLevel->setValue(std::clamp(percent, 0, 100));
}

TimeoutAnswer TransferWindow::askTimeout(const UserMessage& question)
{
    QMessageBox box(messageBoxIcon(question.icon), question.title, question.text,
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Retry);
    return box.exec() == QMessageBox::Retry ? TimeoutAnswer::Retry : TimeoutAnswer::Cancel;
}

void TransferWindow::showMessage(const UserMessage& message)
{
    showUserMessage(this, message);
}

}  // namespace keelwise
