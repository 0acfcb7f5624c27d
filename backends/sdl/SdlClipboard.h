// The system clipboard through SDL. Needs SDL's video subsystem.
#pragma once

#include "platform/IClipboard.h"

class SdlClipboard : public IClipboard {
  public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};
