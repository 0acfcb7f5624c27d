// What a desktop launch brings to the game: the launch extras from the command line (the
// --namestring/--levelstring options, or a sudoku: or share link the desktop passed on), and
// whether this launch is the game or only hands its link to a game already running on the same data
// folder. main() makes one per run.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/desktop/LaunchExtras.h"

class ILinkHandler;
class ILog;
class Scene;
class SingleInstance;

class DesktopLaunch {
  public:
    // `flags` are the extras given as options; a link's extras replace them name by name. A
    // malformed link is logged and adds nothing. `log` may be null and must outlive this.
    DesktopLaunch(std::map<std::string, std::string> flags, const std::optional<std::string>& link,
                  ILog* log);
    ~DesktopLaunch();

    // Claims `dataDir` (which must exist). True when another game holds it and has taken this
    // launch, so this process should end: a window launch always goes to the running game (with
    // its link, or just to bring it forward); a headless one only when it has a link (one
    // without is HeldElsewhere). When the running game holds the folder but cannot be
    // reached (stopped, hanging), this returns false with Unreachable() true: the launch must
    // end without playing, since two games would write one folder.
    bool HandOff(const std::filesystem::path& dataDir, bool headless);
    bool Unreachable() const { return unreachable_; }
    // After HandOff: another game holds the folder and this launch was not handed to it (a
    // headless one without a link). It must end without playing: each game would write its
    // own board, mode and clock over the other's.
    bool HeldElsewhere() const { return heldElsewhere_; }

    // The extras of this launch, for the services bundle.
    LaunchExtras* extras() { return &extras_; }

    // After the scene is built: a game that holds its folder adds the receiver of later
    // launches, which hands their links to `links` (not owned; may be null). `onLaunch` (may
    // be empty) is told of each, to bring the window forward.
    void AddReceiver(Scene& scene, ILinkHandler* links, std::function<void()> onLaunch);

    // For a loop that sleeps until an event: `wake` is called from another thread when a later
    // launch connects, and must give the loop an event so that it runs a frame.
    void WakeWith(std::function<void()> wake);
    void StopWaking();  // waits for the waking thread to end; before `wake` becomes invalid

  private:
    LaunchExtras extras_;
    bool unreachable_ = false;
    bool heldElsewhere_ = false;
    std::unique_ptr<SingleInstance> instance_;
    ILog* log_;
};
