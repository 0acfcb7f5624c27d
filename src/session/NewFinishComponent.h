// The training-progress line on a result panel: "<training_levels>: n/10" ("Training levels:
// 1/10"), hidden once the ten training levels are done. It refreshes each time its panel is
// shown.
#pragma once

#include <cstdint>

#include "platform/Scene.h"

class NewFinishComponent : public Component {
  public:
    Label* CompletedText = nullptr;

    void ShowProgress();  // fills the text, or hides this element after ten levels
    void Start() override;
    void Update() override;  // notices the panel being shown again

  private:
    uint64_t lastFrame_ = 0;  // the frame of the last Update, to notice a new showing
};
