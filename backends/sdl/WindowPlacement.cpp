/*
 * Keeps a window's place as one line of text and fits rectangles onto the screens there are. Load
 * hands the start of the file to Parse, which checks the numbers before they are computed with;
 * Save goes the other way, through Format. Fit and Default touch no file and share no state.
 */
#include "backends/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace window_placement {

namespace {
constexpr int kMinSide = 240;  // the window's minimum size: below it the board is unreadable

// The shared area, 0 when the two only touch. Both sides are tested because two negative ones
// would multiply to a positive area; long long holds products past int's range.
long long Overlap(const WindowRect& a, const WindowRect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

std::optional<WindowPlacement> Parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlacement p;
    int maximized = 0;
    if (!(in >> p.rect.x >> p.rect.y >> p.rect.w >> p.rect.h >> maximized)) return std::nullopt;
    std::string rest;
    if (in >> rest || (maximized != 0 && maximized != 1)) return std::nullopt;
    // A size no window of the game can have is no placement (and guards the arithmetic).
    constexpr int kLimit = 1 << 20;
    if (p.rect.w < kMinSide || p.rect.h < kMinSide || p.rect.w > kLimit || p.rect.h > kLimit ||
        std::abs(p.rect.x) > kLimit || std::abs(p.rect.y) > kLimit)
        return std::nullopt;
    p.maximized = maximized == 1;
    return p;
}

std::string Format(const WindowPlacement& p) {
    return std::to_string(p.rect.x) + " " + std::to_string(p.rect.y) + " " +
           std::to_string(p.rect.w) + " " + std::to_string(p.rect.h) + " " +
           (p.maximized ? "1" : "0") + "\n";
}

// Shrinks before it moves, so that clamp's upper bound is not below its lower. With one area of
// 1366x768 at 0,0, a saved 396x704 at 1800,100 overlaps nothing, falls to the first area and lands
// at 970,64.
WindowRect Fit(const WindowRect& saved, const std::vector<WindowRect>& usable) {
    if (usable.empty()) return saved;
    const WindowRect* area = &usable.front();
    long long best = 0;
    for (const WindowRect& u : usable)
        if (const long long o = Overlap(saved, u); o > best) {
            best = o;
            area = &u;
        }
    WindowRect r = saved;
    r.w = std::min(r.w, area->w);
    r.h = std::min(r.h, area->h);
    r.x = std::clamp(r.x, area->x, area->x + area->w - r.w);
    r.y = std::clamp(r.y, area->y, area->y + area->h - r.h);
    return r;
}

WindowRect Default(int width, int height, const std::vector<WindowRect>& usable) {
    if (usable.empty()) return {0, 0, width, height};
    const WindowRect& area = usable.front();
    // One factor of at most 1 for both sides: 396x704 on an area of 1366x352 gets 0.5, so 198x352.
    const double scale =
        std::min({1.0, static_cast<double>(area.w) / width, static_cast<double>(area.h) / height});
    WindowRect r;
    r.w = std::max(1, static_cast<int>(width * scale));
    r.h = std::max(1, static_cast<int>(height * scale));
    r.x = area.x + (area.w - r.w) / 2;
    r.y = area.y + (area.h - r.h) / 2;
    return r;
}

std::optional<WindowPlacement> Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string text(256, '\0');
    // A file shorter than the buffer makes read fail, yet gcount still tells how much came.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text);
}

bool Save(const std::string& file, const WindowPlacement& placement) {
    const std::string temp = file + ".new";
    {
        // The flush brings out write errors that buffering hides, and the block closes the stream
        // before the rename.
        std::ofstream out(temp, std::ios::trunc);
        if (!(out << Format(placement)) || !out.flush()) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

}  // namespace window_placement
