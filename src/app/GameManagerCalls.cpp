#include "app/GameManagerCalls.h"

#include <functional>

#include "platform/CallRegistry.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "prefs/GameManager.h"

namespace {
void Flag(CallRegistry& r, const char* name, bool (*get)(), void (*set)(bool)) {
    r.RegisterProperty(
        std::string("GameManager.") + name, [get] { return ValueText(get()); },
        [set](CallArgs& a) {
            if (auto v = a.Bool(0)) set(*v);
        });
}

void Integer(CallRegistry& r, const char* name, int32_t (*get)(), void (*set)(int32_t)) {
    r.RegisterProperty(
        std::string("GameManager.") + name, [get] { return ValueText(get()); },
        [set](CallArgs& a) {
            if (auto v = a.Int(0)) set(*v);
        });
}

void Seconds(CallRegistry& r, const char* name, float (*get)(), void (*set)(float)) {
    r.RegisterProperty(
        std::string("GameManager.") + name, [get] { return ValueText(get()); },
        [set](CallArgs& a) {
            if (auto v = a.Float(0)) set(*v);
        });
}

// A mode by number or by name ("Easy").
std::optional<GameModeType> ModeArg(CallArgs& a) {
    auto text = a.Text(0);
    if (!text) return std::nullopt;
    for (int m = 0; m <= 4; ++m)
        if (GameModeName(static_cast<GameModeType>(m)) == *text)
            return static_cast<GameModeType>(m);
    if (auto n = ParseInt(*text)) return static_cast<GameModeType>(*n);
    a.Fail("not a mode: " + *text);
    return std::nullopt;
}

// The GameManager component of the running scene.
GameManager* SceneGameManager(CallArgs& a) {
    if (!Runtime::Exists()) return nullptr;
    Element* e = Runtime::Get().scene().Find("GameManager");
    GameManager* gm = e ? e->Get<GameManager>() : nullptr;
    if (!gm) a.Fail("the scene has no GameManager");
    return gm;
}
}  // namespace

void RegisterGameManagerCalls(CallRegistry& r) {
    using GM = GameManager;
    Flag(r, "IsGamePause", &GM::IsGamePause, &GM::IsGamePause);
    Flag(r, "HighlightDuplicate", &GM::HighlightDuplicate, &GM::HighlightDuplicate);
    Flag(r, "HighlightIdenticalNumbers", &GM::HighlightIdenticalNumbers,
         &GM::HighlightIdenticalNumbers);
    Flag(r, "AutoRemoveNotes", &GM::AutoRemoveNotes, &GM::AutoRemoveNotes);
    Flag(r, "DayOrNight", &GM::DayOrNight, &GM::DayOrNight);
    Flag(r, "ShowRestOfNum", &GM::ShowRestOfNum, &GM::ShowRestOfNum);
    Integer(r, "Hints", &GM::Hints, &GM::Hints);
    Integer(r, "LastLoaded", &GM::LastLoaded, &GM::LastLoaded);
    Integer(r, "LastLoadedLink", &GM::LastLoadedLink, &GM::LastLoadedLink);
    Seconds(r, "GameTime", &GM::GameTime, &GM::GameTime);
    Seconds(r, "ThemeTimeDelta", &GM::ThemeTimeDelta, &GM::ThemeTimeDelta);
    Seconds(r, "HighScoreTime", &GM::HighScoreTime, &GM::HighScoreTime);

    r.RegisterProperty(
        "GameManager.GameMode", [] { return GameModeName(GM::GameMode()); },
        [](CallArgs& a) {
            if (auto m = ModeArg(a)) GM::GameMode(*m);
        });
    // The saved board as its text; a stored text that is no board reads as "unreadable: why".
    r.RegisterProperty(
        "GameManager.SavedGame",
        [] {
            auto game = GM::SavedGame();
            return game ? ToJson(*game) : "unreadable: " + game.error();
        },
        [](CallArgs& a) {
            auto text = a.Text(0);
            if (!text) return;
            auto game = DataGameFromJson(*text);
            if (game)
                GM::SavedGame(*game);
            else
                a.Fail("not a board: " + game.error());
        });

    r.Register("GameManager.GetTimeString", 1, 1, [](CallArgs& a) -> CallAnswer {
        auto t = a.Int(0);
        if (!t) return std::nullopt;
        return GM::GetTimeString(*t);
    });
    r.Register("GameManager.scorestate", 0, 0, [](CallArgs& a) -> CallAnswer {
        if (GameManager* gm = SceneGameManager(a)) gm->scorestate();
        return std::nullopt;
    });
    r.Register("GameManager.lastPressedTime", 0, 1, [](CallArgs& a) -> CallAnswer {
        GameManager* gm = SceneGameManager(a);
        if (!gm) return std::nullopt;
        if (a.size() == 0) return ValueText(gm->lastPressedTime);
        if (auto v = a.Float(0)) gm->lastPressedTime = *v;
        return std::nullopt;
    });
}
