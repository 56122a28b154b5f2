/*
 * Plays the user's part for code that talks through DocumentUi. A test fills the answer queues
 * before it acts; each ask or choose override first records the request, then draws its reply from
 * the matching queue through take(). Replies leave in the order they were pushed, and
 * allAnswersUsed() tells afterwards whether an expected dialog never came up.
 */
#pragma once

#include "document/DocumentUi.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace keelwise::testing {

// Answers the document's dialogs from queues filled by the test and records
// what was asked. A dialog the test did not expect fails the test and is
// answered as cancelled.
class ScriptedDocumentUi : public DocumentUi {
public:
    std::deque<SaveAnswer> saveAnswers;
    std::deque<std::optional<QString>> openChoices;
    std::deque<std::optional<QString>> saveChoices;
    std::deque<NewConfigurationAnswer> newAnswers;

    std::vector<UserMessage> questions;
    std::vector<UserMessage> messages;
    std::vector<QString> suggestedSavePaths;
    int openDialogs = 0;
    int newDialogs = 0;
    // Open and save dialogs share these two, so they describe whichever ran last.
    QString lastFilter;
    QString lastExtension;

    SaveAnswer askSaveChanges(const UserMessage& question) override
    {
        questions.push_back(question);
        return take(saveAnswers, SaveAnswer::Cancel, "save question");
    }
    std::optional<QString> chooseOpenFile(const QString& fileFilter, const QString& defaultExtension) override
    {
        ++openDialogs;
        lastFilter = fileFilter;
        lastExtension = defaultExtension;
        return take(openChoices, std::optional<QString>(), "open dialog");
    }
    std::optional<QString> chooseSaveFile(const QString& fileFilter, const QString& defaultExtension,
                                          const QString& suggestedPath) override
    {
        suggestedSavePaths.push_back(suggestedPath);
        lastFilter = fileFilter;
        lastExtension = defaultExtension;
        return take(saveChoices, std::optional<QString>(), "save dialog");
    }
    // Runs as the New Configuration dialog comes up, for tests that look at
    // what came before it.
    std::function<void()> onNewDialog;

    NewConfigurationAnswer askNewConfiguration() override
    {
        ++newDialogs;
        // The hook runs before the answer is taken, so it can still queue one; newDialogs already
        // counts this dialog.
        if (onNewDialog)
            onNewDialog();
        return take(newAnswers, NewConfigurationAnswer{}, "New Configuration dialog");
    }
    void showMessage(const UserMessage& message) override { messages.push_back(message); }

    bool allAnswersUsed() const
    {
        return saveAnswers.empty() && openChoices.empty() && saveChoices.empty() && newAnswers.empty();
    }

private:
    // T is deduced from both the queue and the fallback, so the two must match exactly: callers
    // pass std::optional<QString>(), not std::nullopt.
    template <typename T>
    static T take(std::deque<T>& queue, T fallback, const char* what)
    {
        if (queue.empty()) {
            // ADD_FAILURE does not stop the test, so the caller still needs an answer.
            ADD_FAILURE() << "unexpected " << what;
            return fallback;
        }
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

inline NewConfigurationAnswer okAnswer(int slotCount, int extDigits)
{
    return {NewConfigurationAnswer::Button::Ok, slotCount, extDigits};
}
inline NewConfigurationAnswer buttonAnswer(NewConfigurationAnswer::Button button)
{
    // 4 and 1 only fill the slot count and digits fields.
    return {button, 4, 1};
}

}  // namespace keelwise::testing
