/*
 * Checks the exact text of a Path: the header's 3-3-1 matches the lengths of the three lists set
 * here, and relativePower prints under the label RelativeResistance.
 */
#include "game/loops/path.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Path, TextListsItsIdsAndShare) {
    Path p;
    p.idPath = {1, 1, 2};
    p.initIdPath = {1, 3, 2};
    p.elementPath = {101};
    p.relativePower = 0.75;
    EXPECT_EQ(p.text(),
              "----------Path------3-3-1\n"
              "idPath     :[1,1,2]\n"
              "initIdPath :[1,3,2]\n"
              "elementPath:[101]\n"
              "RelativeResistance:0.75\n"
              "--------------------------------\n");
}

}  // namespace
}  // namespace game
