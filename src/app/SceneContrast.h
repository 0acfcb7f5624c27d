// Finds the texts on the screen that do not stand out enough from what they are drawn on: for
// every shown label, the colour under the middle of its rectangle is worked out from the
// plain rectangles drawn before it (in the renderer's order, blending the translucent ones),
// and the contrast ratio of the text against it is compared with the web accessibility
// guidelines' AA levels (4.5:1, and 3:1 for large text).
//
// Left out, as nobody is meant to read them there: labels of buttons that cannot be pressed,
// labels under something drawn later (a modal's dimmed backdrop, a card slid over them), and
// labels whose middle lies off the screen. Sprites (icons) are not taken for backgrounds.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

class Scene;

struct ContrastProblem {
    std::string path;  // the label's element, names from the root joined by '/'
    std::string text;
    double ratio = 0;   // text against backdrop
    double needed = 0;  // 4.5 or 3 (large text)
    Color textColor, backdrop;
};

// Relative luminance and contrast ratio as the guidelines define them (colour channels 0-1).
double RelativeLuminance(const Color& c);
double ContrastRatio(const Color& a, const Color& b);

// Large text, in pixels of the reference layout: 18 pt, or 14 pt bold, on the phone screen the
// portrait layout is drawn for (750 px across 375 pt, two pixels a point): 48 px, 37.3 px bold.
bool IsLargeText(float pixels, bool bold);

// Every shown label of the scene below its AA level, in drawing order. Sets `checked` to the
// number of labels looked at (the ones left out above are not counted).
std::vector<ContrastProblem> FindContrastProblems(Scene& scene, int* checked = nullptr);
