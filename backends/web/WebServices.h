// The small services of the web build, each on the browser's own API: the log (the console),
// the clipboard, opening pages, sharing a link, the system language, the light for day and
// night, the launch values of the page's address, the connectivity probe and the reminder.
// Their page halves are in the site's game.js, reached through bridge.js (PageBridge.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/IBrowser.h"
#include "platform/IClipboard.h"
#include "platform/IHttp.h"
#include "platform/ILaunchExtras.h"
#include "platform/ILightSensor.h"
#include "platform/ILog.h"
#include "platform/INotifications.h"
#include "platform/ISystemLanguage.h"

// Lines to the browser's console; the driver's `log` reads them from its own tee.
class WebLog : public ILog {
  public:
    void Line(std::string_view text) override;
};

// The asynchronous Clipboard API, with the old copy command as the fallback. The last text
// set is also kept, since the page may not read the system clipboard back without asking:
// ReadText asks the browser (which may ask the player) and falls back to it.
class WebClipboard : public IClipboard {
  public:
    void SetText(const std::string& text) override;
    std::string GetText() const override { return last_; }
    void ReadText(std::function<void(const std::string&)> done) override;
    // The page's answer to read `id`: the text, or null when the browser gave none.
    void TextRead(int id, const char* text);

  private:
    std::string last_;
    std::map<int, std::function<void(const std::string&)>> reads_;  // by id, waiting
    int nextRead_ = 0;
};

// Opens pages in a new tab, without giving them a hold on the game's page (noopener); only
// http, https and mailto addresses.
class WebBrowser : public IBrowser {
  public:
    explicit WebBrowser(ILog* log) : log_(log) {}
    void OpenURL(const std::string& url) override;

  private:
    ILog* log_;
};

// The first of navigator.languages.
class WebSystemLanguage : public ISystemLanguage {
  public:
    std::string Language() const override;
};

// The Ambient Light Sensor where the browser has one; else the colour scheme the system
// prefers, as a reading that the game's day/night rule takes for dark (0 lux) or light; no
// reading in a browser that has neither.
class WebLightSensor : public ILightSensor {
  public:
    float getLux() override;
    Source source() const override;
};

// The launch values of the page's address: ofl.php?mode=M&level=L (a shared link), or
// namestring and levelstring as parameters.
class WebLaunchExtras : public ILaunchExtras {
  public:
    explicit WebLaunchExtras(std::map<std::string, std::string> extras)
        : extras_(std::move(extras)) {}
    static std::map<std::string, std::string> FromPage(ILog* log);  // logs a link it refuses
    bool HasExtra(const std::string& name) const override { return extras_.count(name) != 0; }
    std::optional<std::string> GetStringExtra(const std::string& name) const override;

  private:
    std::map<std::string, std::string> extras_;
};

// fetch with a time-out; the answer comes back through web_http_done.
class WebHttp : public IHttp {
  public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, int timeoutMs) override;
};

// The daily reminder: the page keeps the schedule and shows it through the service worker
// (see the site's reminders.js); a tap on it opens or focuses the game.
class WebNotifications : public INotifications {
  public:
    void Initialize(bool willHandleReceivedNotifications, int startId,
                    bool incrementalIds) override;
    void ScheduleRepeating(const RepeatingNotification& notification) override;
    void Cancel(int id) override;
    void SetClickedHandler(ClickedHandler handler) override { clicked_ = std::move(handler); }
    void SetReceivedHandler(ReceivedHandler handler) override { received_ = std::move(handler); }
    // The page saw a tap on reminder `id` (this start came from one, or it came while open).
    void Clicked(int id);

  private:
    ClickedHandler clicked_;
    ReceivedHandler received_;
    std::map<int, RepeatingNotification> scheduled_;
};
