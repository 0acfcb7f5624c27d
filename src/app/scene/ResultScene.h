// The screens after a finished board: the plain finish panel and the new-record panel (shown
// for two seconds), then the last panel with the time, the badges, the share link field with
// its copy button and the next-level button; and the two waiting panels of the new-game
// sequence (the ad wait and the ad panel).
#pragma once

struct SceneRefs;

class ResultScene {
  public:
    static void Build(SceneRefs& refs);

  private:
    static void BuildFinishPanel(SceneRefs& refs);
    static void BuildNewRecord(SceneRefs& refs);
    static void BuildNewFinal(SceneRefs& refs);
    static void BuildAdPanels(SceneRefs& refs);
};
