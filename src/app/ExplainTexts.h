// The driver's check of the explain card's words: every technique's first and second stage
// (ExplainText::Samples), in every language the game ships, drawn into the card in portrait and
// in landscape, looked at as the `texts` check looks at a screen (the game's own words, every
// glyph in the font, no word broken, nothing running past the card's boxes).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/SceneTexts.h"
#include "platform/Math.h"

class Explainer;
class Scene;

struct ExplainTextsRun {
    Scene* scene = nullptr;
    Explainer* explainer = nullptr;
    MeasureText measure;
    std::function<void(Vec2)> resize;  // sets the window's size, and so the orientation
    std::function<void()> frame;       // runs one frame, for the layout of the new size
};

// One line per fault, "LANGUAGE ORIENTATION KEY STAGE WHAT: PATH \"TEXT\""; none when all fit.
// The card, the window's size and the labels are as they were afterwards. An error in *error
// when the card is not on the screen to be looked at (no game shown).
std::vector<std::string> CheckExplainTexts(const ExplainTextsRun& run, std::string* error);
