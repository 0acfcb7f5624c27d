// The game's main scene for the layout's tests: built in one of the game's languages with the
// shipped localisation files, on a window of a given size, its first two seconds run.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "app/MainScene.h"
#include "support/TestWorld.h"

struct GameScreen : TestWorld {
    // `tutorialDone` false: a first start, which shows the tutorial.
    GameScreen(const std::string& lang, Vec2 size, bool tutorialDone = true) {
        for (const char* file : {"localizedText_en", "localizedText_ru", "localizedText_esp"}) {
            std::ifstream in(std::string(SUDOKU_SOURCE_DIR) + "/../resources/" + file + ".json");
            std::stringstream text;
            text << in.rdbuf();
            resources.Add(file, text.str());
        }
        language.code = lang;
        if (tutorialDone) store.SetString("tutorial", "finished");
        Start(AllServices());
        MainScene::Build(*rt);
        MainScene::SetScreenSize(rt->scene(), size);
        Seconds(2);
    }
    Rect At(const char* name) const { return rt->scene().Find(name)->ScreenRect(); }
};

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
}
