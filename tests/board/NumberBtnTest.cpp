#include "board/NumberBtn.h"

#include <gtest/gtest.h>

#include <functional>

#include "prefs/GameManager.h"
#include "support/BoardWorld.h"

using namespace board_test;

TEST(NumberBtn, EachOperationEntersItsDigitAndThenTellsTheListeners) {
    BoardWorld w;
    GameManager::IsGamePause(false);
    auto* pad = w.rt->scene().root().AddChild("numberPad")->Add<NumberBtn>();
    int clicks = 0;
    pad->Clicked.AddListener([&] { ++clicks; });
    w.Put(Level(WithOpen({10, 11})));
    w.Select(10);
    const std::function<void()> ops[] = {
        [&] { pad->numchek1(); }, [&] { pad->numchek2(); }, [&] { pad->numche3(); },
        [&] { pad->numchek4(); }, [&] { pad->numchek5(); }, [&] { pad->numchek6(); },
        [&] { pad->numchek7(); }, [&] { pad->numchek8(); }, [&] { pad->numchek9(); }};
    for (int d = 1; d <= 9; ++d) {
        ops[d - 1]();
        EXPECT_EQ(w.Cell(10).num(), d);
        EXPECT_EQ(clicks, d);
    }
}
