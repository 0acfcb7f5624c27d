// Settings of the build (addresses and keys), read from resources/config.json and overridden
// on the command line with --set NAME=VALUE.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Config {
  public:
    // Parses the JSON object of config.json; only string members are taken. On malformed text
    // returns an error message and leaves the config unchanged.
    std::optional<std::string> LoadJson(std::string_view text);
    // Applies "NAME=VALUE"; an unknown name or a missing '=' is an error message. A name is
    // known when the game has it built in or config.json declared it.
    std::optional<std::string> Override(std::string_view assignment);
    bool IsKnown(const std::string& name) const;
    std::vector<std::string> KnownNames() const;     // built-in ones first, then those of the file
    std::string Get(const std::string& name) const;  // "" when unset
    bool Has(const std::string& name) const;
    void Set(const std::string& name, const std::string& value) { values_[name] = value; }

  private:
    std::map<std::string, std::string> values_;
};
