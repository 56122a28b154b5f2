#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace keelwise {

// frmHelp: "About Keelwise".
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

private:
    // Object names LblHelpTitle0.. and Command1.
    QList<QLabel*> titleLines_;
    QPushButton* okButton_ = nullptr;  // "OK"
};

}  // namespace keelwise
