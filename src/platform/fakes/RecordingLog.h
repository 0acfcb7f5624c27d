// A diagnostic log that keeps its lines for the test to read, and can echo them to standard
// error while it does.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ILog.h"

class RecordingLog : public ILog {
  public:
    explicit RecordingLog(bool echo = false) : echo(echo) {}
    bool echo;                       // also write each line to standard error
    std::vector<std::string> lines;  // every line so far, oldest first

    void Line(std::string_view text) override {
        lines.emplace_back(text);
        if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
    // The lines since the last call, then forgets them (the headless `log` command).
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};
