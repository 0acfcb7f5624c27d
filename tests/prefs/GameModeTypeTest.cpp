#include "prefs/GameModeType.h"

#include <gtest/gtest.h>

namespace {

TEST(GameModeType, NamesAndNumbersOutsideTheModes) {
    struct Case {
        int32_t value;
        const char* name;
    } cases[] = {{0, "Training"}, {1, "Easy"}, {2, "Medium"}, {3, "Hard"},
                 {4, "Expert"},   {5, "5"},    {7, "7"},      {-1, "-1"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameModeName(static_cast<GameModeType>(c.value)), c.name) << c.value;
}

}  // namespace
