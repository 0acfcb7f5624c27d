// The nine digit buttons of the number pad: each enters its digit into the selected cell during
// play (while the game is paused they rest).
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

class NumberBtn : public Component {
  public:
    Event<> Clicked;  // raised after each digit; the game itself subscribes nothing

    void numchek1();
    void numchek2();
    void numche3();
    void numchek4();
    void numchek5();
    void numchek6();
    void numchek7();
    void numchek8();
    void numchek9();

  private:
    void Enter(int digit);
};
