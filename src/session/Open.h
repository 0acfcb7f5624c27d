// Reads a shared level link handed to the game at launch (the extras "namestring" and
// "levelstring") and records it with the board controller before the start sequence decides.
// The reading runs when the component is added; added before SudokuManager, it waits for its
// first frame, which still comes before the start sequence decides, late in the first frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Scene.h"

class ILaunchExtras;

class Open : public Component {
  public:
    void Awake() override;  // reads the launch extras and calls LoadLinkGame
    void Start() override;  // the same, when there was no board controller at Awake

    // Reads the link in `launch` (may be null) and records it with the board controller.
    static void ReadLink(const ILaunchExtras* launch);

    // A decimal 32-bit integer: an optional sign and digits only, nothing around them.
    static std::optional<int32_t> ParseDecimal(const std::string& text);

  private:
    void Read();
    bool read_ = false;  // the launch has been looked at
};
