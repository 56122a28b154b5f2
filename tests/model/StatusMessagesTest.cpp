/*
 * Checks the text for a status number: some known numbers, such as 1, 5 and 28, have an empty
 * text, while 0, negative numbers and 29 give a message containing the number.
 */
#include "model/StatusMessages.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(StatusMessages, KnownNumbersShowTheirTextOthersTheUnknownCode)
{
    struct Case {
        int n;
        QString text;
    };
    const Case cases[] = {
        {1, QString()},
        {2, QStringLiteral("Weclome to KeelWISE, the programming interface of Helmcentral")},
        {3, QStringLiteral("Please enter a valid extension number")},
        {4, QStringLiteral("Please fill in all fields")},
        {5, QString()},
        {28, QString()},
        {29, QStringLiteral("UNKNOWN ERROR CODE : 29")},
        {0, QStringLiteral("UNKNOWN ERROR CODE : 0")},
        {-7, QStringLiteral("UNKNOWN ERROR CODE : -7")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusText(c.n), c.text) << c.n;
}
