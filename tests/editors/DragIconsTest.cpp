/*
 * Loads the drag icons from the program folder, expecting two different 32 by 32 pictures, then
 * from a folder that does not exist, expecting null pixmaps.
 */
#include "editors/DragIcons.h"

#include "file/ProgramFolder.h"

#include <gtest/gtest.h>

using namespace keelwise;

namespace {

TEST(DragIcons, ShippedAsIcoFilesThatQtReads)
{
    const DragIcons shipped = DragIcons::load(programFolder());
    EXPECT_EQ(shipped.dragOk.size(), QSize(32, 32));
    EXPECT_EQ(shipped.noDrag.size(), QSize(32, 32));
    EXPECT_NE(shipped.dragOk.toImage(), shipped.noDrag.toImage());

    const DragIcons missing = DragIcons::load(QStringLiteral("/nonexistent"));
    EXPECT_TRUE(missing.dragOk.isNull());
    EXPECT_TRUE(missing.noDrag.isNull());
}

}  // namespace
