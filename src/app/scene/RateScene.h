// The in-game rate dialog: a modal card with the title, the message, rate, decline and later,
// and a close control that answers without a choice.
#pragma once

struct SceneRefs;

class RateScene {
  public:
    static void Build(SceneRefs& refs);
};
