// The drag strip over the number pad: pressing enters the digit under the finger, sliding
// enters each further digit once as the finger reaches it. While the game is paused it rests.
#pragma once

#include <cstdint>

#include "platform/Scene.h"

class NumberDragHandler : public Component {
  public:
    Element* rt = nullptr;       // the strip's rectangle; its local origin is its lower left
    int32_t currentNumber = -1;  // the digit this press entered last, -1 for none

    unsigned PointerHandled() const override { return kHandlesDown | kHandlesDrag | kHandlesUp; }
    void OnPointerDown(const PointerEvent& e) override { Enter(e); }
    void OnDrag(const PointerEvent& e) override { Enter(e); }
    void OnPointerUp(const PointerEvent&) override { currentNumber = -1; }

  private:
    void Enter(const PointerEvent& e);
};
