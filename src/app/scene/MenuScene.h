// The layers over the board: the pause dialog, the main menu with its three areas (the menu
// list with the best times, the statistics, and the settings with the toggles and the scheme
// swatches) and its page of the terms and the privacy policy, and the new-game sheet that
// slides up with the five modes, and the question asked before a started game is thrown away.
#pragma once

struct SceneRefs;
class Element;
class RateDialogPanel;

class MenuScene {
  public:
    static void Build(SceneRefs& refs);
    // The back key's first duty: closes the panel on top, if any, as its own close control
    // would (a question answers no, the menu's settings and statistics go back to its list),
    // and tells whether there was one. `rate` is the rate dialog.
    static bool CloseTopPanel(RateDialogPanel* rate);

  private:
    static void BuildPauseDialog(SceneRefs& refs);
    static void BuildMainMenu(SceneRefs& refs);
    static void BuildMenuList(SceneRefs& refs, Element* scroll);
    static void BuildBestTimes(SceneRefs& refs, Element* parent, float top);
    static void BuildSettings(SceneRefs& refs, Element* settings);
    static void BuildLegalPage(SceneRefs& refs, Element* menu);
    static void BuildNewGameSheet(SceneRefs& refs);
    static void BuildConfirmSheet(SceneRefs& refs);
};
