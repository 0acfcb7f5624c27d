// Toasts of the windowed game: a short notice in a dark rounded box near the bottom of the
// screen, over everything else, gone after its time. A newer toast replaces the one showing.
#pragma once

#include <cstdint>

#include "platform/IToast.h"
#include "platform/Scheduler.h"

class Element;
class Label;
class Scene;

class SceneToast : public IToast {
  public:
    void Show(const std::string& text, float seconds) override;

  private:
    void Make(Scene& scene);  // the toast's own canvas, made at the first toast
    Task HideAfter(float seconds);

    Element* canvas_ = nullptr;  // owned by the scene
    Element* box_ = nullptr;
    Label* label_ = nullptr;
    Scheduler::Id hide_ = 0;
};
