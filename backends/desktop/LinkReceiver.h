// The running game's side of a later launch: the links that later launches hand over arrive
// here and go to the game's link handler, which decides what to load. A link waits while the
// handler is not ready for one (the last one to arrive wins).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Scene.h"
#include "platform/Scheduler.h"

class ILinkHandler;
class SingleInstance;

class LinkReceiver : public Component {
  public:
    // Neither is owned; both outlive the scene. `channel` may be null (nothing arrives then,
    // but LaunchExtrasArrived still works); so may `handler` (links are then only logged).
    LinkReceiver(SingleInstance* channel, ILinkHandler* handler);

    // Told of every later launch, with or without a link: bring the window forward.
    std::function<void()> onLaunch;

    // Seconds of real time after the first frame before links are taken: the board controller
    // decides at the end of its first frame whether to resume, start or open a launch link,
    // and the new game it may start takes its probe's time; a link arriving meanwhile is left
    // waiting in the channel.
    static constexpr float kSettleSeconds = 0.25f;

    void Start() override;
    void Update() override;  // takes what the channel holds, and hands on a waiting link

    // A later launch arrived with these extras (none for a plain launch): the link goes to the
    // handler now, or as soon as it is ready for one.
    void LaunchExtrasArrived(const std::map<std::string, std::string>& extras);

    // One message of the channel: a link (sudoku: or share link), or "" for a launch without one. A
    // malformed link is ignored with a log line.
    void Handle(const std::string& message);

  private:
    Task Settle();

    void HandOn();  // the waiting link, if the handler is ready

    SingleInstance* channel_;
    ILinkHandler* handler_;
    std::optional<std::map<std::string, std::string>> waiting_;
    bool ready_ = false;
};
