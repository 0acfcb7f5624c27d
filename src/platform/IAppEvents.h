// The app-events service: activation of the app and app events with a value to sum and a map
// of parameters. Its completion callbacks come on the main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

using AppEventParameters = std::map<std::string, std::string>;

class IAppEvents {
  public:
    virtual ~IAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    // Starts initialisation; `onInitComplete` runs on the main thread once it is done (it may
    // run before Initialize returns). The caller must keep whatever the callback uses alive.
    virtual void Initialize(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AppEventParameters& parameters) = 0;
};
