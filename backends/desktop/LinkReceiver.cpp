/*
 * Takes messages from later launches out of the channel, parses them and gives their extras to the
 * link handler. Start begins a short real-time wait, and Update does nothing until it is over.
 * After that each Update first drains the channel and then tries the link kept in waiting_ again,
 * so a link that came while the handler was busy still gets through.
 */
#include "backends/desktop/LinkReceiver.h"

#include "backends/desktop/SingleInstance.h"
#include "platform/ILinkHandler.h"
#include "platform/LaunchUri.h"
#include "platform/Runtime.h"

LinkReceiver::LinkReceiver(SingleInstance* channel, ILinkHandler* handler)
    : channel_(channel), handler_(handler) {}

void LinkReceiver::Start() {
    Runtime::Get().scheduler().Start(this, Settle());
}

Task LinkReceiver::Settle() {
    co_await WaitRealSeconds{kSettleSeconds};
    ready_ = true;
    Update();  // what waited meanwhile; the window loop may not run another frame soon
}

void LinkReceiver::Update() {
    if (!ready_) return;
    if (channel_)
        for (const std::string& message : channel_->Receive()) Handle(message);
    HandOn();
}

void LinkReceiver::HandOn() {
    if (!waiting_ || !handler_ || !ready_ || !handler_->ReadyForLink()) return;
    // Taken out of waiting_ before the call, so that a link arriving while OpenLink runs is kept
    // for the next try.
    const auto extras = std::move(*waiting_);
    waiting_.reset();
    handler_->OpenLink(extras);
}

void LinkReceiver::Handle(const std::string& message) {
    if (message.empty()) {
        LaunchExtrasArrived({});
        return;
    }
    LaunchUri::Parsed link = LaunchUri::Parse(message);
    if (link.error) {
        Runtime::Get().Log("Link from a later launch ignored: " + *link.error + ": " + message);
        // A malformed link still counts as a launch; a good link already waiting is left in place.
        if (onLaunch) onLaunch();
        return;
    }
    LaunchExtrasArrived(link.extras);
}

void LinkReceiver::LaunchExtrasArrived(const std::map<std::string, std::string>& extras) {
    if (onLaunch) onLaunch();
    if (extras.empty()) return;  // a plain launch: the game goes on as it is

    std::string described;
    for (const auto& [name, value] : extras) described += " " + name + " \"" + value + "\"";
    Runtime::Get().Log("Link from a later launch:" + described);
    waiting_ = extras;  // a later one replaces a link that is still waiting
    HandOn();
}
