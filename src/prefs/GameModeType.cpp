#include "prefs/GameModeType.h"

std::string GameModeName(GameModeType mode) {
    switch (mode) {
        case GameModeType::Training:
            return "Training";
        case GameModeType::Easy:
            return "Easy";
        case GameModeType::Medium:
            return "Medium";
        case GameModeType::Hard:
            return "Hard";
        case GameModeType::Expert:
            return "Expert";
    }
    return std::to_string(static_cast<int32_t>(mode));
}
