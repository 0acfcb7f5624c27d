// The launch extras of a desktop launch: filled from the command line (a sudoku: link, or
// --namestring/--levelstring) and replaced when a later launch hands its link to this game.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ILaunchExtras.h"

class LaunchExtras : public ILaunchExtras {
  public:
    LaunchExtras() = default;
    explicit LaunchExtras(std::map<std::string, std::string> extras) : extras_(std::move(extras)) {}

    void Set(std::map<std::string, std::string> extras) { extras_ = std::move(extras); }
    const std::map<std::string, std::string>& extras() const { return extras_; }

    bool HasExtra(const std::string& name) const override { return extras_.count(name) != 0; }
    std::optional<std::string> GetStringExtra(const std::string& name) const override {
        auto it = extras_.find(name);
        if (it == extras_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, std::string> extras_;  // name -> text
};
