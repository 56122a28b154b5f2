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

    // Other modal windows (the window under test is one) are left alone,
    // except those with this title, which get `action` once.
    void onWindow(const QString& title, std::function<void(QWidget*)> action)
    {
        windowActions_.push_back({title, std::move(action)});
    }

    const std::vector<SeenModal>& seen() const { return seen_; }
    // Forgets the windows seen so far.
    void clearSeen() { seen_.clear(); }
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
        if (!modal || modal == handled_ || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            for (auto it = windowActions_.begin(); it != windowActions_.end(); ++it) {
                if (it->first == modal->windowTitle()) {
                    handled_ = modal;
                    const auto action = it->second;
                    windowActions_.erase(it);
                    seen_.push_back({modal->windowTitle(), {}, {}, QMessageBox::NoIcon});
                    action(modal);
                    return;
                }
            }
            return;
        }
        handled_ = modal;
        SeenModal seen{modal->windowTitle(), {}, {}, QMessageBox::NoIcon};
        {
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
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove(QLatin1Char('&')) == next.button) {
                b->click();
                return;
            }
        }
        modal->close();
    }

    QTimer timer_;
    std::vector<Answer> answers_;
    std::vector<SeenModal> seen_;
    std::vector<std::pair<QString, std::function<void(QWidget*)>>> windowActions_;
    QPointer<QWidget> handled_;
};

}  // namespace keelwise::widgettest
