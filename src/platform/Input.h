// Input of the current frame, filled by the platform before the frame's callbacks run and
// cleared after them. Pointer presses become taps and drags through the scene (Scene.h); here
// are the keys.
#pragma once

#include <string>
#include <vector>

enum class Key {
    Back,  // the system back key (Android back, Escape on the desktop when nothing is open)
    Up,
    Down,
    Left,
    Right,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    N,
    Space,
    Backspace,
    Delete,
    Undo,
    Redo,
    H,
    E,
    A,
    P,
    Escape,
};

class Input {
  public:
    void PressKey(Key k) { keys_.push_back(k); }
    // True when the key went down in this frame.
    bool KeyDown(Key k) const {
        for (Key x : keys_)
            if (x == k) return true;
        return false;
    }
    bool BackPressed() const { return KeyDown(Key::Back); }
    const std::vector<Key>& KeysDown() const { return keys_; }
    void EndFrame() { keys_.clear(); }

  private:
    std::vector<Key> keys_;
};
