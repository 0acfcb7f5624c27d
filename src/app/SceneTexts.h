// Finds the shown texts that a player should not meet: texts that are not the game's own
// (not from the localisation table; digits, times and links aside), and texts that do not fit
// their place as the renderer lays them out (a word broken inside, lines running past the
// rectangle, or a button caption under 80% of the size of its sibling buttons' captions).
//
// The same labels are looked at as by the contrast check: shown, on the screen and not under
// something drawn later. The test ads' own overlay is left out: its texts are the ad's.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Element;
class Scene;

// How the renderer lays a text out, in window pixels.
struct TextLayout {
    int width = 0;
    int height = 0;
    int lines = 0;
    bool brokenWord = false;    // a word wider than the wrap, which the renderer breaks inside
    bool missingGlyph = false;  // a character the font cannot draw (it shows as a box)
    // The box the text is drawn in, its lines centred, and the part of it the glyphs ink,
    // from the box's upper left corner (pixels; zeros when nothing is inked).
    int boxWidth = 0, boxHeight = 0;
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};
// The layout of `text` in the font of `px` pixels (bold or not), wrapped at `wrap` pixels.
using MeasureText = std::function<TextLayout(const std::string& text, int px, bool bold, int wrap)>;

struct TextProblem {
    std::string path;  // the label's element, names from the root joined by '/'
    std::string text;
    std::string what;   // "not localised", "word broken", "missing glyph", "overflows WxH in wxh",
                        // "smaller ...", "overlap"
    std::string other;  // for "overlap": the path of the text whose glyphs meet this one's
};

// `localised` answers whether a text is one of the localisation table's texts. Sets `checked`
// to the number of labels looked at. With `within`, only the labels of that element and its
// descendants are looked at (still hidden by whatever is drawn over them).
std::vector<TextProblem> FindTextProblems(Scene& scene, const MeasureText& measure,
                                          const std::function<bool(const std::string&)>& localised,
                                          int* checked = nullptr, const Element* within = nullptr);

// A text that counts as the game's own without a table: made only of digits, blanks and the
// marks of times, counts and signs (":", "/", "+", "-", "(", ")", "%", "."), or a link (also
// one shown without its scheme, "host.example/path").
bool IsNumberOrLink(const std::string& text);
// The text with its digits and those marks taken out, for matching a text built from a table
// text and numbers ("Step 3 / 8", "Training (1/10)") against the table text.
std::string WithoutNumbers(const std::string& text);
// The text with the digits and marks at its two ends taken off, for a table text of several
// words with a number after it ("Training levels: 1/10").
std::string WithoutNumbersAround(const std::string& text);
