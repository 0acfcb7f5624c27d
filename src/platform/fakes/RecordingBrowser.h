// A browser that only notes the addresses the game asked it to open.
#pragma once

#include <string>
#include <vector>

#include "platform/IBrowser.h"

class RecordingBrowser : public IBrowser {
  public:
    std::vector<std::string> opened;  // oldest first

    void OpenURL(const std::string& url) override { opened.push_back(url); }
    // The addresses since the last call, then forgets them (the headless `browser` command).
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(opened);
        return out;
    }
};
