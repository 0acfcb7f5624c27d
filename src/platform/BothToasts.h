// A toast shown through two services at once: the one the player sees and the driver's
// recording, which the `toasts` command reads.
#pragma once

#include <string>

#include "platform/IToast.h"

class BothToasts : public IToast {
  public:
    // Neither is owned; `first` is shown first.
    BothToasts(IToast* first, IToast* second) : first_(first), second_(second) {}

    void Show(const std::string& text, float seconds) override {
        first_->Show(text, seconds);
        second_->Show(text, seconds);
    }

  private:
    IToast* first_;
    IToast* second_;
};
