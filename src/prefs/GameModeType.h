// The mode of play. Its name forms the per-mode settings keys ("LastLoaded_Easy") and the
// mode values of analytics reports.
#pragma once

#include <cstdint>
#include <string>

enum class GameModeType : int32_t { Training = 0, Easy = 1, Medium = 2, Hard = 3, Expert = 4 };

// "Training" … "Expert"; a value outside 0-4 (a stored number, a bad share link) gives its
// number in decimal, so its keys read "LastLoaded_7".
std::string GameModeName(GameModeType mode);
