/*
 * Checks that a fixed-width field holds exactly its width in bytes: shorter text is filled with
 * blanks, longer text is cut, and reading drops the blanks at the end but keeps leading ones.
 */
#include "model/FixedText.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(FixedText, PadsWithBlanksCutsToWidthAndShowsWithoutPadding)
{
    FixedText<8> field;
    EXPECT_EQ(field.raw(), QByteArray(8, ' '));
    EXPECT_EQ(field.text(), QString());

    field.setText(QStringLiteral(" Bridge"));
    EXPECT_EQ(field.raw(), QByteArray(" Bridge "));
    EXPECT_EQ(field.text(), QStringLiteral(" Bridge"));  // only the padding goes

    field.setText(QStringLiteral("Engine room aft"));
    EXPECT_EQ(field.raw(), QByteArray("Engine r"));

    field.setText(QStringLiteral("a"));
    EXPECT_EQ(field.raw(), QByteArray("a       "));  // nothing of the longer text is left
}
