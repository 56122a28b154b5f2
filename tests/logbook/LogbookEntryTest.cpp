// The words the logbook stores, and a configuration's hash.
#include "logbook/LogbookEntry.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

using namespace Qt::StringLiterals;

TEST(LogbookEntryTest, EachOperationAndOutcomeHasItsWordAndBack)
{
    const std::vector<std::pair<LogOperation, QString>> operations{
        {LogOperation::Program, u"program"_s},         {LogOperation::ChangesOnly, u"changes-only"_s},
        {LogOperation::Obtain, u"obtain"_s},           {LogOperation::Verify, u"verify"_s},
        {LogOperation::ResetLastUser, u"reset-last"_s}, {LogOperation::ResetFactory, u"reset-factory"_s},
        {LogOperation::Diff, u"diff"_s},
    };
    for (const auto& [operation, word] : operations) {
        EXPECT_EQ(logOperationWord(operation), word);
        EXPECT_EQ(logOperationFromWord(word), operation);
    }
    const std::vector<std::pair<LogOutcome, QString>> outcomes{
        {LogOutcome::Ok, u"ok"_s},         {LogOutcome::Differences, u"differences"_s},
        {LogOutcome::Drift, u"drift"_s},   {LogOutcome::DryRun, u"dry-run"_s},
        {LogOutcome::Failed, u"failed"_s}, {LogOutcome::Cancelled, u"cancelled"_s},
    };
    for (const auto& [outcome, word] : outcomes) {
        EXPECT_EQ(logOutcomeWord(outcome), word);
        EXPECT_EQ(logOutcomeFromWord(word), outcome);
    }
    for (const QString& word : {u"Program"_s, u"reset"_s, u""_s, u"dry run"_s}) {
        EXPECT_FALSE(logOperationFromWord(word)) << word.toStdString();
        EXPECT_FALSE(logOutcomeFromWord(word)) << word.toStdString();
    }
}

TEST(LogbookEntryTest, AStoredConfigurationKeepsItsBytesAndTheirSha256InLowerCaseHex)
{
    // The standard test vectors of SHA-256.
    const StoredConfiguration abc = StoredConfiguration::of("abc");
    EXPECT_EQ(abc.bytes, QByteArray("abc"));
    EXPECT_EQ(abc.sha256, u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    EXPECT_EQ(StoredConfiguration::of({}).sha256,
              u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s);
}

}  // namespace
}  // namespace keelwise
