/*
 * Routes pointer events to the scene and key presses to the input. A press claims source_, moves
 * and the release are then heard only from that source, and the release frees it for the next
 * press. Positions are flipped on the way, as SDL counts y from the top and the scene from the
 * bottom.
 */
#include "backends/sdl/SdlInput.h"

#include "platform/Scene.h"

namespace {
// On a screen 800 high a click at y = 100 becomes 700. Window coordinates count as scene pixels
// one to one, without scaling.
Vec2 FromWindow(float x, float y, const Scene& scene) {
    return {x, scene.screenSize().y - y};
}

// Finger coordinates are fractions of the window.
Vec2 FromFinger(const SDL_TouchFingerEvent& f, const Scene& scene) {
    Vec2 s = scene.screenSize();
    // On a 400 x 800 screen a touch at (0.5, 0.25) becomes (200, 600).
    return {f.x * s.x, s.y - f.y * s.y};
}
}  // namespace

std::optional<Key> SdlInput::KeyFor(SDL_Keycode key, Uint16 mod) {
    bool ctrl = (mod & KMOD_CTRL) != 0;
    // With Ctrl held nothing falls through to the plain keys below, so Ctrl+N is not taken for N.
    if (ctrl) {
        // Redo on both of the desktop's usual chords: Ctrl+Shift+Z and Ctrl+Y.
        const bool shift = (mod & KMOD_SHIFT) != 0;
        if (key == SDLK_z) return shift ? Key::Redo : Key::Undo;
        if (key == SDLK_y) return Key::Redo;
        return std::nullopt;
    }
    switch (key) {
        case SDLK_ESCAPE:  // the keyboard controls pass it on as Back when nothing is open
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_n:
            return Key::N;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_h:
            return Key::H;
        case SDLK_e:
            return Key::E;
        case SDLK_a:
            return Key::A;
        case SDLK_p:
            return Key::P;
        default:
            break;
    }
    // Relies on Key's digits being declared in a row from Digit1: SDLK_4 lies three past SDLK_1
    // and gives Digit1 + 3. Zero has no key.
    if (key >= SDLK_1 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
    return std::nullopt;
}

bool SdlInput::Handle(const SDL_Event& ev, Scene& scene, Input& input) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events handle those.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return false;
            // A press while another pointer is down is dropped, so the scene gets no second
            // PointerDown before the PointerUp of the first.
            if (source_ != Source::None) return false;
            source_ = Source::Mouse;
            scene.PointerDown(FromWindow(ev.button.x, ev.button.y, scene));
            return true;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return false;
            scene.PointerMove(FromWindow(ev.motion.x, ev.motion.y, scene));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                return false;
            if (source_ != Source::Mouse) return false;
            source_ = Source::None;
            scene.PointerUp(FromWindow(ev.button.x, ev.button.y, scene));
            return true;
        case SDL_FINGERDOWN:
            if (source_ != Source::None) return false;
            source_ = Source::Finger;
            finger_ = ev.tfinger.fingerId;
            scene.PointerDown(FromFinger(ev.tfinger, scene));
            return true;
        case SDL_FINGERMOTION:
            // The id check keeps a second finger from dragging, and below from ending, the press
            // that finger_ began.
            if (source_ != Source::Finger || ev.tfinger.fingerId != finger_) return false;
            scene.PointerMove(FromFinger(ev.tfinger, scene));
            return true;
        case SDL_FINGERUP:
            if (source_ != Source::Finger || ev.tfinger.fingerId != finger_) return false;
            source_ = Source::None;
            scene.PointerUp(FromFinger(ev.tfinger, scene));
            return true;
        case SDL_KEYDOWN:
            // A held key sends repeated KEYDOWN events; only the first counts, so holding Ctrl+Z
            // undoes one step.
            if (ev.key.repeat) return false;
            if (auto k = KeyFor(ev.key.keysym.sym, ev.key.keysym.mod)) {
                input.PressKey(*k);
                return true;
            }
            return false;
        default:
            return false;
    }
}
