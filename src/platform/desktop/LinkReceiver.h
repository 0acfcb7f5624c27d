// The running game's side of a later launch: the links that later launches hand over arrive
// here and open their level as a launch with that link would, through the same launch-link
// reader and the same decision as the start sequence.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Scene.h"
#include "platform/Scheduler.h"

class SingleInstance;
class LaunchExtras;

class LinkReceiver : public Component {
  public:
    // Neither is owned; both outlive the scene. `channel` may be null (nothing arrives then,
    // but LaunchExtrasArrived still works). `extras` becomes the runtime's launch extras.
    LinkReceiver(SingleInstance* channel, LaunchExtras* extras);

    // Told of every later launch, with or without a link: bring the window forward.
    std::function<void()> onLaunch;

    // Seconds of real time after the first frame before links are taken: the board controller
    // decides 0.1 s of game time after its first frame whether to resume, start or open a
    // launch link, and a link arriving before that decision is left waiting in the channel.
    static constexpr float kSettleSeconds = 0.25f;

    void Start() override;
    void Update() override;  // takes what the channel holds

    // A later launch arrived with these extras (none for a plain launch): the launch-link
    // reader records them and, when it takes the link, the link's level is opened now.
    void LaunchExtrasArrived(const std::map<std::string, std::string>& extras);

    // One message of the channel: a sudoku: link, or "" for a launch without one. A malformed
    // link is ignored with a log line.
    void Handle(const std::string& message);

  private:
    Task Settle();

    SingleInstance* channel_;
    LaunchExtras* extras_;
    bool ready_ = false;
};
