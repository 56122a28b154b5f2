#pragma once

// Answers the modal windows a window opens while a test drives it: each
// time one comes up, the next scripted answer is given, and its texts are
// kept for the test to check.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace keelwise::widgettest {

struct SeenModal {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class ModalAnswers : public QObject {
public:
    // An answer: the caption of the button to click (without "&"), or an
    // action that closes the window itself.
    struct Answer {
        QString button;
        std::function<void(QWidget*)> act;
    };

    ModalAnswers()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    void answer(const QString& buttonCaption) { answers_.push_back({buttonCaption, {}}); }
    void act(std::function<void(QWidget*)> action) { answers_.push_back({QString(), std::move(action)}); }

    // Windows that are not message boxes (the dialog under test itself)
    // are left alone when their title is listed here.
    void ignoreTitle(const QString& title) { ignored_ << title; }

    const std::vector<SeenModal>& seen() const { return seen_; }
    QStringList texts() const
    {
        QStringList list;
        for (const SeenModal& s : seen_)
            list << s.text;
        return list;
    }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled_ || !modal->isVisible() || ignored_.contains(modal->windowTitle()))
            return;
        handled_ = modal;
        SeenModal seen{modal->windowTitle(), {}, {}, QMessageBox::NoIcon};
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box) {
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text().remove(QLatin1Char('&'));
        }
        seen_.push_back(seen);
        if (answers_.empty()) {
            // Unscripted: close it, so that the test does not hang.
            modal->close();
            return;
        }
        const Answer next = answers_.front();
        answers_.erase(answers_.begin());
        if (next.act) {
            next.act(modal);
            return;
        }
        if (box) {
            for (QAbstractButton* b : box->buttons()) {
                if (b->text().remove(QLatin1Char('&')) == next.button) {
                    b->click();
                    return;
                }
            }
        }
        modal->close();
    }

    QTimer timer_;
    std::vector<Answer> answers_;
    std::vector<SeenModal> seen_;
    QStringList ignored_;
    QPointer<QWidget> handled_;
};

}  // namespace keelwise::widgettest
