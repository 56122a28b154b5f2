#pragma once

#include "link/LineLog.h"
#include "link/PortChoice.h"
#include "link/TransferDriver.h"
#include "link/TransferScope.h"
#include "model/Configuration.h"
#include "shell/common/CancelOnlyDialog.h"

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace keelwise {

// frmTrans: the modal window in which one transfer runs. It shows what the
// transfer driver reports and asks what it asks; the conversation with the
// exchange is the driver's.
class TransferWindow : public CancelOnlyDialog, private TransferDisplay {
    Q_OBJECT

public:
    TransferWindow(Configuration& config, QWidget* parent = nullptr);
    ~TransferWindow() override;

    // Shows the window modally and runs `operation` until it ends; nothing
    // when the port could not be opened (the message has been shown).
    // `tally`, when given, receives what the run collected besides the
    // records; `scope` may limit the run (TransferRunner).
    std::optional<TransferOutcome> run(TransferOperation operation, const PortChoice& port,
                                       ObtainTally* tally = nullptr, const TransferScope& scope = {});
    // The exchange's version reply in the last run, as received; empty when
    // none came.
    QString versionReply() const { return started_ ? driver_.versionReply() : QString(); }

    // The operation of the run shown, or of the last one.
    TransferOperation operation() const { return operation_; }
    bool isRunning() const;
    // The records the last run decoded into the configuration (an obtain's,
    // whole or cancelled part way); 0 when none ran.
    int recordsRead() const { return started_ ? driver_.recordsRead() : 0; }
    // Ends a running transfer as the Cancel button does.
    void cancelRun();

    // Shorter reply time-outs, for tests only.
    void setReplyTimeout(int milliseconds);
    // Logs the run's lines and events into `log`.
    void keepLineLog(const std::shared_ptr<LineLog>& log) { LineLog::attach(log, driver_); }

    QLabel* operationLabel() const { return operationLabel_; }
    QLabel* sectionLabel() const { return sectionLabel_; }
    QProgressBar* gauge() const { return gauge_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cancelRequested() override { cancelRun(); }
    void showOperation(const QString& text) override;
    void showSection(const QString& text) override;
    void showGauge(int percent) override;
    TimeoutAnswer askTimeout(const UserMessage& question) override;
    void showMessage(const UserMessage& message) override;

    void startRun();
    void finish();

    // Object names labMessage1, labMessage2, pnlLevel and cmdCancel.
    QLabel* operationLabel_;
    QLabel* sectionLabel_;
    QProgressBar* gauge_;
    QPushButton* cancelButton_;
    TransferDriver driver_;

    TransferOperation operation_ = TransferOperation::Idle;
    PortChoice port_{FirstComPort};
    TransferScope scope_;
    bool started_ = false;
};

}  // namespace keelwise
