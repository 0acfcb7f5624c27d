// Packaged text resources read from a folder: "Easy/Level_3" is <root>/Easy/Level_3.json, or
// .txt when there is no .json. Providers added by the app (packed level files) are asked
// first.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IResources.h"

class FileResources : public IResources {
  public:
    using Provider = std::function<std::optional<std::string>(std::string_view name)>;

    explicit FileResources(std::filesystem::path root) : root_(std::move(root)) {}

    // Names that could leave the folder (with "..", absolute, with a backslash or a NUL) or
    // are empty give nothing, from providers and files alike.
    std::optional<std::string> LoadText(std::string_view name) const override;
    void AddProvider(Provider provider) { providers_.push_back(std::move(provider)); }
    static bool IsSafeName(std::string_view name);

  private:
    std::filesystem::path root_;
    std::vector<Provider> providers_;  // asked in the order added
};
