// Toasts kept for the test to read instead of shown.
#pragma once

#include <string>
#include <vector>

#include "platform/IToast.h"

class RecordingToast : public IToast {
  public:
    struct Shown {
        std::string text;
        float seconds;  // how long it was asked to stay
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::vector<Shown> shown;  // oldest first

    void Show(const std::string& text, float seconds) override { shown.push_back({text, seconds}); }
    // The toasts since the last call, then forgets them (the headless `toasts` command).
    std::vector<Shown> Take() {
        std::vector<Shown> out;
        out.swap(shown);
        return out;
    }
};
