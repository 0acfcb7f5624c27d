// Toasts of the windowed game: a short notice on a rounded plate (above the control buttons on
// the game screen, near the bottom over other screens), over everything else, gone after its
// time. A newer toast replaces the one showing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/IToast.h"
#include "platform/Scheduler.h"

class Element;
class Label;
class Scene;

class SceneToast : public IToast {
  public:
    void Show(const std::string& text, float seconds) override;

    // The lines the renderer wraps a text into (font and wrap width in window pixels; 0 when it
    // cannot tell). Unset, or at 0, the lines are estimated from the characters.
    std::function<int(const std::string& text, int px, int wrap)> measureLines;

  private:
    void Make(Scene& scene);            // the toast's own canvas, made at the first toast
    void Relayout(const Scene& scene);  // for the window as it is now
    void Place(const Scene& scene, bool landscape);  // the plate's size and place
    Task HideAfter(float seconds);

    Element* canvas_ = nullptr;  // owned by the scene
    Element* box_ = nullptr;
    Label* label_ = nullptr;
    Scheduler::Id hide_ = 0;
};
