// Turns SDL's mouse, touch and key events into the game's own input: pointer presses, drags
// and releases on the scene (in scene pixels, origin lower left) and key presses of the frame.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Input.h"

class Scene;

class SdlInput {
  public:
    // Handles one event; true when it may have changed what the game shows (so a frame should
    // run), false for events the game does not hear (a hover without a button down, ...).
    bool Handle(const SDL_Event& ev, Scene& scene, Input& input);

    // The game's key for an SDL key with its modifiers, if the game has one. Escape is the
    // back key on the desktop.
    static std::optional<Key> KeyFor(SDL_Keycode key, Uint16 mod);

  private:
    // One pointer at a time, as on a phone: the first finger (or the left mouse button) leads
    // until it lifts; other fingers are ignored meanwhile.
    enum class Source { None, Mouse, Finger };
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
};
