// The grader's ladder of solving techniques, in the order it tries them, with the rating of
// each on the usual scale of human difficulty (hidden single 1.2, naked single 2.3, ...).
#pragma once

#include <array>
#include <optional>
#include <string_view>

enum class Technique {
    HiddenSingleBox,   // 1.2: the only cell of a box that can hold a digit
    HiddenSingleLine,  // 1.5: the same in a row or column
    NakedSingle,       // 2.3: a cell with one candidate left
    Pointing,          // 2.6: a box's digit confined to one line leaves the rest of that line
    Claiming,          // 2.8: a line's digit confined to one box leaves the rest of that box
    NakedPair,         // 3.0
    XWing,             // 3.2
    HiddenPair,        // 3.4
    NakedTriple,       // 3.6
    Swordfish,         // 3.8
    HiddenTriple,      // 4.0
    XYWing,            // 4.2
    XYZWing,           // 4.4
    NakedQuad,         // 5.0
    HiddenQuad,        // 5.4
    SimpleColouring,   // 6.5: two-colouring of one digit's conjugate pairs
    XChain,            // 6.6: alternating strong and weak links of one digit
    XYChain,           // 7.0: a chain of two-candidate cells
    ForcingChain,      // 7.1: both sides of a pair, or one candidate, followed through singles
    NeedsTrial,        // 9.0: none of the above gets further; only trial and error does
};

inline constexpr int kTechniqueCount = 20;

// Ratings in tenths, so 12 means 1.2.
inline constexpr std::array<int, kTechniqueCount> kRatingTenths = {
    12, 15, 23, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 50, 54, 65, 66, 70, 71, 90};

inline constexpr std::array<std::string_view, kTechniqueCount> kTechniqueNames = {
    "hidden-single-box", "hidden-single-line", "naked-single",  "pointing",
    "claiming",          "naked-pair",         "x-wing",        "hidden-pair",
    "naked-triple",      "swordfish",          "hidden-triple", "xy-wing",
    "xyz-wing",          "naked-quad",         "hidden-quad",   "simple-colouring",
    "x-chain",           "xy-chain",           "forcing-chain", "needs-trial"};

constexpr int RatingTenths(Technique t) {
    return kRatingTenths[static_cast<size_t>(t)];
}
constexpr std::string_view Name(Technique t) {
    return kTechniqueNames[static_cast<size_t>(t)];
}

inline std::optional<Technique> TechniqueFromName(std::string_view name) {
    for (int i = 0; i < kTechniqueCount; ++i)
        if (kTechniqueNames[static_cast<size_t>(i)] == name) return static_cast<Technique>(i);
    return std::nullopt;
}
