// A clipboard that remembers what the game put on it.
#pragma once

#include <string>
#include <vector>

#include "platform/IClipboard.h"

class RecordingClipboard : public IClipboard {
  public:
    std::string text;                  // what the clipboard holds now
    std::vector<std::string> history;  // every text set, oldest first

    void SetText(const std::string& t) override {
        text = t;
        history.push_back(t);
    }
    std::string GetText() const override { return text; }
};
