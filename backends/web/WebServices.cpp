/*
 * Implements the platform's small services with calls into the page. Some, such as the language
 * and the light, are answered at once. Clipboard reads and HTTP requests are answered later: each
 * gets a number and waits in a map until an exported function brings the answer under that number
 * and takes the entry out.
 */
#include "backends/web/WebServices.h"

#include <emscripten.h>

#include "backends/web/PageBridge.h"
#include "backends/web/PageText.h"
#include "platform/LaunchUri.h"

// ---- Log ----

void WebLog::Line(std::string_view text) {
    // A string_view need not end in a zero byte, so it is copied into a string that does.
    sudoku_console_line(std::string(text).c_str());
}

// ---- Clipboard ----

void WebClipboard::SetText(const std::string& text) {
    last_ = text;
    sudoku_clipboard_set(text.c_str());
}

namespace {
WebClipboard* g_reader = nullptr;  // the clipboard whose reads are under way
}  // namespace

void WebClipboard::ReadText(std::function<void(const std::string&)> done) {
    const int id = ++nextRead_;
    reads_[id] = std::move(done);
    // There is one pointer for the page's answers, so they go to the clipboard that asked last.
    g_reader = this;
    sudoku_clipboard_read(id);
}

void WebClipboard::TextRead(int id, const char* text) {
    auto it = reads_.find(id);
    if (it == reads_.end()) return;
    // The callback is moved out and its entry erased before the call, so it may start another
    // read, and a second answer to the same id finds nothing.
    auto done = std::move(it->second);
    reads_.erase(it);
    // Null falls back to the last text set here; an empty text from the page is passed on as
    // empty.
    done(text ? std::string(text) : last_);
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_clipboard_text(int id, const char* text) {
    if (g_reader) g_reader->TextRead(id, text);
}

// ---- Browser ----

void WebBrowser::OpenURL(const std::string& url) {
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                         url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        if (log_) log_->Line("browser: not opened, not a web or mail address");
        return;
    }
    sudoku_open_page(url.c_str());
}

// ---- Language ----

std::string WebSystemLanguage::Language() const {
    return TakePageText(sudoku_language());
}

// ---- Light ----

float WebLightSensor::getLux() {
    return static_cast<float>(sudoku_lux());
}

ILightSensor::Source WebLightSensor::source() const {
    switch (sudoku_light_source()) {
        case 1:
            return Source::Sensor;
        case 2:
            return Source::StylePreference;
        default:
            return Source::None;
    }
}

// ---- Launch values ----

std::map<std::string, std::string> WebLaunchExtras::FromPage(ILog* log) {
    // "name=value" lines, already decoded by the page; "link=" the page's own address when it
    // is a share link, read by the same rule as the desktop's links.
    std::map<std::string, std::string> out;
    const std::string text = TakePageText(sudoku_launch_values());
    size_t start = 0;
    // Each line is split at its first '=': "mode=1" and "level=a=b" give mode "1" and level "a=b".
    // A line without '=' is skipped, a repeated name keeps its last value, and the last line needs
    // no newline.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    const auto link = out.find("link");
    if (link == out.end()) return out;
    LaunchUri::Parsed parsed = LaunchUri::Parse(link->second);
    if (log)
        log->Line(parsed.error ? "Launch link ignored: " + *parsed.error + ": " + link->second
                               : "Launch link: " + link->second);
    // The link's values replace the page's other values; the two are not merged.
    return std::move(parsed.extras);
}

std::optional<std::string> WebLaunchExtras::GetStringExtra(const std::string& name) const {
    auto it = extras_.find(name);
    if (it == extras_.end()) return std::nullopt;
    return it->second;
}

// ---- HTTP ----

namespace {
// Shared between the caller, who asks Done until it is true, and InFlight, which keeps it alive if
// the caller lets go first.
class WebHttpRequest : public HttpRequest {
  public:
    bool Done() const override { return done; }
    HttpResponse Response() const override { return response; }
    bool done = false;
    HttpResponse response;
};

std::map<int, std::shared_ptr<WebHttpRequest>>& InFlight() {
    static std::map<int, std::shared_ptr<WebHttpRequest>> requests;
    return requests;
}
}  // namespace

// The page's answer to request `id`: status 0 and an error when none came.
extern "C" EMSCRIPTEN_KEEPALIVE void web_http_done(int id, int status, const char* body,
                                                   const char* error) {
    auto& requests = InFlight();
    auto it = requests.find(id);
    // An unknown id, or one already answered, is ignored.
    if (it == requests.end()) return;
    it->second->response.status = status;
    it->second->response.body = body ? body : "";
    it->second->response.error = error ? error : "";
    // Set last, so that Done means the response is complete.
    it->second->done = true;
    requests.erase(it);
}

std::shared_ptr<HttpRequest> WebHttp::Get(const std::string& url, int timeoutMs) {
    static int next = 0;
    auto request = std::make_shared<WebHttpRequest>();
    const int id = ++next;
    // Entered before the page is asked, so the answer finds its request however soon it comes.
    InFlight()[id] = request;
    sudoku_http_get(id, url.c_str(), timeoutMs);
    return request;
}

// ---- Reminder ----

void WebNotifications::Initialize(bool, int, bool) {}

void WebNotifications::ScheduleRepeating(const RepeatingNotification& n) {
    // Kept for Clicked, which needs the title and text; scheduling the same id again replaces
    // them.
    scheduled_[n.id] = n;
    sudoku_reminder_schedule(n.id, n.firstTrigger.hour, n.firstTrigger.minute,
                             static_cast<double>(n.intervalSeconds), n.title.c_str(),
                             n.text.c_str());
}

void WebNotifications::Cancel(int id) {
    scheduled_.erase(id);
    sudoku_reminder_cancel(id);
}

void WebNotifications::Clicked(int id) {
    ReceivedNotification r;
    r.id = id;
    // scheduled_ starts empty on each start, so a tap on a reminder not scheduled since then
    // carries only its id.
    if (auto it = scheduled_.find(id); it != scheduled_.end()) {
        r.title = it->second.title;
        r.text = it->second.text;
    }
    if (clicked_) clicked_(r);
}
