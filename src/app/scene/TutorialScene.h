// The tutorial layer over the board: nine pages of text (the first with its close button, the
// notes step with its two marks), the step counter in its panel, and the skip button. The
// layer lets taps through to the board and the controls the pages talk about.
#pragma once

struct SceneRefs;

class TutorialScene {
  public:
    static constexpr int kPages = 9;
    static void Build(SceneRefs& refs);
};
