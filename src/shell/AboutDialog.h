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

    QList<QLabel*> LblHelpTitle;
    QPushButton* Command1 = nullptr;  // "OK"
};

}  // namespace keelwise
