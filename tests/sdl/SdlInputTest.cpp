#include "backends/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace {

// Remembers where the pointer went down and up, in scene pixels.
struct Recorder : Component {
    std::vector<Vec2> downs, ups;
    unsigned PointerHandled() const override { return kHandlesDown | kHandlesUp; }
    void OnPointerDown(const PointerEvent& e) override { downs.push_back(e.position); }
    void OnPointerUp(const PointerEvent& e) override { ups.push_back(e.position); }
};

struct SdlInputTest : testing::Test {
    Runtime rt{Services{}};
    SdlInput input;
    Recorder* rec = nullptr;
    SdlInputTest() {
        rt.scene().SetScreenSize({400, 800});
        Element* full = rt.scene().root().AddChild("full");
        full->Stretch();
        full->Add<Image>();
        rec = full->Add<Recorder>();
    }
    bool Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        return input.Handle(ev, rt.scene(), rt.input());
    }
    bool Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return input.Handle(ev, rt.scene(), rt.input());
    }
};

TEST_F(SdlInputTest, MouseAndFingersBecomeOnePointerInSceneCoordinates) {
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONUP, 120, 60));
    ASSERT_EQ(rec->downs.size(), 1u);
    EXPECT_EQ(rec->downs[0], (Vec2{100, 750}));  // y counts up from the bottom
    EXPECT_EQ(rec->ups[0], (Vec2{120, 740}));

    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    EXPECT_FALSE(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));  // a second finger is ignored
    EXPECT_FALSE(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // the touch's mouse copy
    EXPECT_FALSE(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
    EXPECT_TRUE(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
    ASSERT_EQ(rec->downs.size(), 2u);
    EXPECT_EQ(rec->downs[1], (Vec2{100, 600}));
    EXPECT_EQ(rec->ups[1], (Vec2{200, 200}));
    EXPECT_FALSE(rt.scene().PointerIsDown());
}

TEST_F(SdlInputTest, KeysMapToTheGamesKeys) {
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        std::optional<Key> want;
    } cases[] = {
        {SDLK_ESCAPE, 0, Key::Escape},
        {SDLK_AC_BACK, 0, Key::Back},
        {SDLK_UP, 0, Key::Up},
        {SDLK_1, 0, Key::Digit1},
        {SDLK_9, 0, Key::Digit9},
        {SDLK_KP_5, 0, Key::Digit5},
        {SDLK_z, KMOD_LCTRL, Key::Undo},
        {SDLK_z, 0, std::nullopt},
        {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, Key::Redo},
        {SDLK_y, KMOD_RCTRL, Key::Redo},
        {SDLK_y, 0, std::nullopt},
        {SDLK_n, 0, Key::N},
        {SDLK_BACKSPACE, 0, Key::Backspace},
        {SDLK_DELETE, 0, Key::Delete},
        {SDLK_F1, 0, std::nullopt},
        {SDLK_a, 0, Key::A},
        {SDLK_a, KMOD_CTRL, std::nullopt},  // select-all is not auto-notes
        {SDLK_h, KMOD_CTRL, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInput::KeyFor(c.key, c.mod), c.want) << c.key;

    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(input.Handle(ev, rt.scene(), rt.input()));
    ev.key.repeat = 1;  // a held key does not press again
    EXPECT_FALSE(input.Handle(ev, rt.scene(), rt.input()));
    EXPECT_EQ(rt.input().KeysDown(), std::vector<Key>{Key::Escape});
}

}  // namespace
