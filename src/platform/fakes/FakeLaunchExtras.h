// Launch extras that the test (or the headless driver, from --namestring/--levelstring) sets.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ILaunchExtras.h"

class FakeLaunchExtras : public ILaunchExtras {
  public:
    std::map<std::string, std::string> extras;  // name -> text

    bool HasExtra(const std::string& name) const override { return extras.count(name) != 0; }
    std::optional<std::string> GetStringExtra(const std::string& name) const override {
        auto it = extras.find(name);
        if (it == extras.end()) return std::nullopt;
        return it->second;
    }
};
