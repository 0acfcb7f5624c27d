#include "session/NewFinishComponent.h"

#include <gtest/gtest.h>

#include "support/BoardWorld.h"

using namespace board_test;

TEST(NewFinishComponent, ShowsTrainingProgressOutOfTenAndHidesAfterTheTenth) {
    struct Case {
        int lastTraining;  // -2: key absent
        std::string suffix;
    };
    const Case cases[] = {{-2, ": 0/10"}, {0, ": 1/10"}, {3, ": 4/10"}, {8, ": 9/10"}, {9, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastTraining);
        BoardWorld w;
        w.store.SetInt("GameMode", 2);  // the current mode does not matter
        if (c.lastTraining != -2) w.store.SetInt("LastLoaded_Training", c.lastTraining);
        Element* panel = w.rt->scene().root().AddChild("progress");
        auto* progress = panel->Add<NewFinishComponent>();
        progress->CompletedText = panel->Add<Label>();
        progress->ShowProgress();
        if (c.suffix.empty()) {
            EXPECT_FALSE(panel->activeSelf());
        } else {
            EXPECT_TRUE(panel->activeSelf());
            const std::string& t = progress->CompletedText->text;
            EXPECT_EQ(t.substr(t.size() - c.suffix.size()), c.suffix);
        }
    }
}

TEST(NewFinishComponent, RefreshesEachTimeItsPanelIsShownAgain) {
    BoardWorld w;
    Element* panel = w.rt->scene().root().AddChild("progress");
    auto* progress = panel->Add<NewFinishComponent>();
    progress->CompletedText = panel->Add<Label>();
    w.Frames(1);
    EXPECT_EQ(progress->CompletedText->text, ": 0/10");
    w.store.SetInt("LastLoaded_Training", 4);
    w.Frames(1);
    EXPECT_EQ(progress->CompletedText->text, ": 0/10");  // unchanged while it stays shown
    panel->SetActive(false);
    w.Frames(2);
    panel->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(progress->CompletedText->text, ": 5/10");
}
