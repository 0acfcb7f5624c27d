// Serves the level files "Easy/Level_12" etc. from the packs in resources/levels/: each pack
// is read and checked once, on the first request for its folder, and every level file is
// made from it on demand, so the game ships four thousand levels in five text files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session/LevelPack.h"

class FileResources;
class ILog;

class LevelPackProvider {
  public:
    // Adds a provider to `files` (which must outlive nothing of it: the provider keeps what
    // it needs). `log` (may be null, must outlive `files`) hears of a pack that cannot be read.
    static void Install(FileResources& files, ILog* log);

    // The level file text of `name`, or nothing for a name that is not a level file or a
    // level beyond its pack.
    std::optional<std::string> Level(std::string_view name);

  private:
    LevelPackProvider(const FileResources& files, ILog* log) : files_(files), log_(log) {}
    const LevelPack* Pack(const std::string& folder);

    const FileResources& files_;
    ILog* log_;
    std::map<std::string, std::optional<LevelPack>> packs_;  // by folder; none: unreadable
};
