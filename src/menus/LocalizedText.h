// A label's companion that replaces the label's scene text with the localised text of its key
// on the first frame, once.
#pragma once

#include <string>

#include "platform/Scene.h"

class LocalizedText : public Component {
  public:
    std::string key;  // set with the scene

    void Start() override;
};
