/*
 * Decides whether this process plays or passes its launch on. The constructor merges options and
 * link into the extras, HandOff claims the data folder and, as a secondary instance, sends those
 * extras to the running game. The claim is kept in instance_, which the receiver and the watcher
 * use, so AddReceiver and WakeWith do nothing before HandOff.
 */
#include "backends/desktop/DesktopLaunch.h"

#include "backends/desktop/LinkReceiver.h"
#include "backends/desktop/SingleInstance.h"
#include "platform/ILog.h"
#include "platform/LaunchUri.h"
#include "platform/Scene.h"

DesktopLaunch::DesktopLaunch(std::map<std::string, std::string> flags,
                             const std::optional<std::string>& link, ILog* log)
    : log_(log) {
    if (link) {
        LaunchUri::Parsed parsed = LaunchUri::Parse(*link);
        if (parsed.error) {
            if (log_) log_->Line("Launch link ignored: " + *parsed.error + ": " + *link);
        } else {
            // The link wins: a name given both as an option and in the link ends up with the
            // link's value.
            for (auto& [name, value] : parsed.extras) flags[name] = value;
            if (log_) log_->Line("Launch link: " + *link);
        }
    }
    extras_.Set(std::move(flags));
}

// Defined here, where SingleInstance is a complete type, as unique_ptr needs to delete it.
DesktopLaunch::~DesktopLaunch() = default;

bool DesktopLaunch::HandOff(const std::filesystem::path& dataDir, bool headless) {
    instance_ = SingleInstance::Claim(dataDir, log_);
    if (instance_->role() != SingleInstance::Role::Secondary) return false;
    // Extras given as options count too, so they are also sent on as a link.
    const bool hasLink = !extras_.extras().empty();
    if (headless && !hasLink) {
        heldElsewhere_ = true;
        return false;
    }
    // The message is a link of the game's own scheme, or nothing for a plain launch.
    if (!instance_->Send(hasLink ? LaunchUri::Build(extras_.extras()) : std::string())) {
        if (log_)
            log_->Line("The game running on " + dataDir.string() + " did not take this launch");
        unreachable_ = true;
        return false;
    }
    if (log_) log_->Line("Launch handed to the game already running on " + dataDir.string());
    return true;
}

void DesktopLaunch::AddReceiver(Scene& scene, ILinkHandler* links, std::function<void()> onLaunch) {
    if (!instance_ || instance_->role() != SingleInstance::Role::Primary) return;
    // The receiver gets a plain pointer; instance_ keeps ownership, so this object must outlive
    // the receiver's use of it.
    auto* receiver =
        scene.root().AddChild("launchLinks")->Add<LinkReceiver>(instance_.get(), links);
    receiver->onLaunch = std::move(onLaunch);
}

void DesktopLaunch::WakeWith(std::function<void()> wake) {
    if (instance_) instance_->StartWatcher(std::move(wake));
}

void DesktopLaunch::StopWaking() {
    if (instance_) instance_->StopWatcher();
}
