// Where the game's window opens: the size and position it had when the player last closed it,
// fitted to the screens there are now (a screen may have gone, or got smaller), or the default
// size fitted to the first screen. Kept as one line of text in the data folder; no SDL here, so
// that the fitting is tested on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct WindowRect {
    // Screen pixels: where the window's frame begins (what a window manager places), and the
    // size of its inside.
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
    WindowRect rect;         // the window's place when not maximised or full screen
    bool maximized = false;  // it was closed maximised
    bool operator==(const WindowPlacement&) const = default;
};

namespace window_placement {

// "x y w h maximized", as Format writes it; none for anything else (a damaged or foreign file).
std::optional<WindowPlacement> Parse(const std::string& text);
std::string Format(const WindowPlacement& placement);

// `saved` moved onto the usable area (screen minus panels) of the screen it overlaps most, or of
// the first screen when it overlaps none: no larger than that area and wholly inside it. `saved`
// as it is when there are no screens.
WindowRect Fit(const WindowRect& saved, const std::vector<WindowRect>& usable);

// The default size, scaled down as a whole (the board keeps its proportions) to fit the first
// usable area and centred on it.
WindowRect Default(int width, int height, const std::vector<WindowRect>& usable);

// The placement kept in `file`, if it can be read; and keeping one (written whole or not at all).
std::optional<WindowPlacement> Load(const std::string& file);
bool Save(const std::string& file, const WindowPlacement& placement);

}  // namespace window_placement
