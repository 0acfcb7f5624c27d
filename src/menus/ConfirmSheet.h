// The question asked before an action throws away a game the player has started (a new game,
// a shared link, a restart): a sheet over everything with the question and two answers. No,
// the back key and a tap beside the card keep the game as it was. Its elements are made with
// the scene; it fills their texts.
#pragma once

#include <functional>
#include <string>

#include "platform/Scene.h"

class ConfirmSheet : public Component {
  public:
    ConfirmSheet();  // sets `intance`
    ~ConfirmSheet() override;
    static ConfirmSheet* intance;

    // ---- Set with the scene ----
    Element* confirmPanel = nullptr;  // the sheet with its veil, hidden while nothing is asked
    Label* question = nullptr;
    Button* confirmYes = nullptr;
    Label* yesLabel = nullptr;  // names the action ("Start new game")
    Button* confirmNo = nullptr;

    void Start() override;  // binds the buttons and hides the sheet

    // True while the board holds something of the player's (a digit or a note in a cell that
    // is not given) and is not finished: what a new level would throw away.
    static bool GameAtStake();
    // Runs `action` at once when nothing is at stake; otherwise asks the question of
    // `questionKey`, with the yes button named by `yesKey`, and runs it on yes.
    static void AskIfAtStake(const std::string& questionKey, const std::string& yesKey,
                             std::function<void()> action);

    void Ask(const std::string& questionKey, const std::string& yesKey,
             std::function<void()> onYes);  // a second question replaces the first
    void Answer(bool yes);                  // closes the sheet; runs the action on yes
    bool IsOpen() const { return confirmPanel && confirmPanel->activeSelf(); }

  private:
    std::function<void()> onYes_;
    bool bound_ = false;
};
