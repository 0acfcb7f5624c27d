// Reads a shared level link handed to the game at launch (the extras "namestring" and
// "levelstring") and records it with the board controller before the start sequence decides.
// Add it after SudokuManager: the reading runs when the component is added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Scene.h"

class Open : public Component {
public:
    void Awake() override;  // reads the launch extras and calls LoadLinkGame

    // A decimal 32-bit integer: an optional sign and digits only, nothing around them.
    static std::optional<int32_t> ParseDecimal(const std::string& text);
};
