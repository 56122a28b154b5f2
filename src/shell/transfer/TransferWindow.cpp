/*
 * Shows one transfer in a modal window and turns the driver's reports into labels, a gauge and
 * questions. run() stores its arguments and enters exec(); showEvent then queues startRun, which
 * starts the driver with them. The end comes through finish(), which closes the window and lets
 * run() go on. started_ records whether the driver accepted the run, and the result getters depend
 * on it.
 */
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
      operationLabel_(new QLabel(this)),
      sectionLabel_(new QLabel(this)),
      gauge_(new QProgressBar(this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)),
      driver_(config, *this)
{
    setObjectName(QStringLiteral("frmTrans"));
    setWindowTitle(QStringLiteral("Keelwise"));
    operationLabel_->setObjectName(QStringLiteral("labMessage1"));
    sectionLabel_->setObjectName(QStringLiteral("labMessage2"));
    operationLabel_->setAlignment(Qt::AlignCenter);
    sectionLabel_->setAlignment(Qt::AlignCenter);
    // No fixed accessible names: a screen reader says what the lines show.
    // Room for the longest operation line without the window changing size.
    operationLabel_->setMinimumWidth(twips::toPixels(4800));
    // An empty line keeps its height, so the window does not move off the
    // centre when the texts come.
    for (QLabel* label : {operationLabel_, sectionLabel_}) {
        // Sample text with a tall letter and a descender gives the height of a full line, which is
        // fixed before the text is cleared again.
        label->setText(QStringLiteral("Xy"));
        label->setFixedHeight(label->sizeHint().height());
        label->clear();
    }
    gauge_->setObjectName(QStringLiteral("pnlLevel"));
    gauge_->setAccessibleName(QStringLiteral("Progress"));
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    gauge_->setTextVisible(true);
    gauge_->setMinimumHeight(twips::toPixels(300));
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton_->setMinimumSize(twips::size(1095, 375));
    // Keeps the dialog from making Cancel its default button, so Enter pressed elsewhere in the
    // window does not stop a transfer.
    cancelButton_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips::toPixels(240), twips::toPixels(240), twips::toPixels(240), twips::toPixels(240));
    layout->setSpacing(twips::toPixels(120));
    layout->addWidget(operationLabel_);
    layout->addWidget(sectionLabel_);
    layout->addSpacing(twips::toPixels(60));
    layout->addWidget(gauge_);
    layout->addSpacing(twips::toPixels(60));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cancelButton_, &QPushButton::clicked, this, &TransferWindow::cancelRun);
    connect(&driver_, &TransferDriver::runFinished, this, &TransferWindow::finish);
}

TransferWindow::~TransferWindow() = default;

std::optional<TransferOutcome> TransferWindow::run(TransferOperation operation, const PortChoice& port,
                                                   ObtainTally* tally, const TransferScope& scope)
{
    operation_ = operation;
    port_ = port;
    scope_ = scope;
    started_ = false;
    operationLabel_->clear();
    sectionLabel_->clear();
    gauge_->setValue(0);
    exec();
    // Still false when the driver refused to start or the window was cancelled before startRun
    // ran. `tally` is left untouched then.
    if (!started_)
        return std::nullopt;
    if (tally)
        *tally = driver_.session().tally();
    return driver_.outcome();
}

bool TransferWindow::isRunning() const
{
    return driver_.isRunning();
}

// During a run this only asks the driver to stop; the window stays until runFinished calls
// finish().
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
    // The call was queued, so the window may have been cancelled meanwhile, and a second show
    // event queues it again. Neither may start a run.
    if (isLeaving() || started_)
        return;
    if (!driver_.start(operation_, port_, scope_)) {
        finish();
        return;
    }
    started_ = true;
    // The resets end as they start.
    if (!driver_.isRunning())
        finish();
}

// Can be reached more than once for a run, by the driver's signal and from startRun; only the
// first call closes the window.
void TransferWindow::finish()
{
    if (isLeaving())
        return;
    gauge_->setValue(0);
    leave(QDialog::Accepted);
}

void TransferWindow::showOperation(const QString& text)
{
    operationLabel_->setText(text);
}

void TransferWindow::showSection(const QString& text)
{
    sectionLabel_->setText(text);
}

void TransferWindow::showGauge(int percent)
{
    // QProgressBar ignores a value outside its range, so 104 would leave the bar where it was
    // instead of showing 100.
    gauge_->setValue(std::clamp(percent, 0, 100));
}

TimeoutAnswer TransferWindow::askTimeout(const UserMessage& question)
{
    QMessageBox box(messageBoxIcon(question.icon), question.title, question.text,
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Retry);
    // Closing the box with Escape counts as Cancel, as does every answer other than Retry.
    return box.exec() == QMessageBox::Retry ? TimeoutAnswer::Retry : TimeoutAnswer::Cancel;
}

void TransferWindow::showMessage(const UserMessage& message)
{
    showUserMessage(this, message);
}

}  // namespace keelwise
