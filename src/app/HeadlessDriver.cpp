#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "app/ExplainTexts.h"
#include "app/SceneContrast.h"
#include "app/SceneTexts.h"
#include "app/TeeLog.h"
#include "board/Explainer.h"
#include "board/SudokuManager.h"
#include "menus/LocalizationManager.h"
#include "menus/RateDialogPanel.h"
#include "platform/CallRegistry.h"
#include "platform/FrameTiming.h"
#include "platform/ISettingsStore.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/FakeAdService.h"
#include "platform/fakes/FakeLightSensor.h"
#include "platform/fakes/FakeNotifications.h"
#include "platform/fakes/RecordingBrowser.h"
#include "platform/fakes/RecordingClipboard.h"
#include "platform/fakes/RecordingToast.h"
#include "prefs/Statistics.h"
#include "reminders/UtNotifications.h"

namespace {
using Error = std::optional<std::string>;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Token {
    std::string text;
    size_t end;  // offset just past the token in the line
};

// Splits a line into words: blanks separate them, double quotes group blanks into one word
// (\" and \\ inside), and '#' at the start of a word begins a comment.
std::optional<std::vector<Token>> Tokenize(const std::string& s, std::string& error) {
    std::vector<Token> out;
    size_t i = 0;
    for (;;) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        if (i >= s.size() || s[i] == '#') return out;
        std::string word;
        if (s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char c = s[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < s.size()) c = s[i++];
                word += c;
            }
            if (!closed) {
                error = "a quote is not closed";
                return std::nullopt;
            }
        } else {
            while (i < s.size() && !IsBlank(s[i])) word += s[i++];
        }
        out.push_back({word, i});
    }
}

std::string Trim(std::string s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string Join(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
        if (!out.empty()) out += ' ';
        out += ValueText(v);
    }
    return out;
}

int Byte(float channel) {
    return static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, channel)) * 255));
}

std::optional<Key> KeyNamed(const std::string& name) {
    static const std::map<std::string, Key> keys{
        {"back", Key::Back},
        {"up", Key::Up},
        {"down", Key::Down},
        {"left", Key::Left},
        {"right", Key::Right},
        {"n", Key::N},
        {"space", Key::Space},
        {"backspace", Key::Backspace},
        {"delete", Key::Delete},
        {"ctrl+z", Key::Undo},
        {"ctrl+shift+z", Key::Redo},
        {"ctrl+y", Key::Redo},
        {"h", Key::H},
        {"e", Key::E},
        {"a", Key::A},
        {"p", Key::P},
        {"escape", Key::Escape},
    };
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (name[0] - '1'));
    return std::nullopt;
}

Error Count(const HeadlessDriver::Line& l, size_t n, const char* usage) {
    if (l.args.size() != n) return std::string("usage: ") + usage;
    return std::nullopt;
}
}  // namespace

HeadlessDriver::HeadlessDriver(Runtime& rt, DriverServices services, std::ostream& out,
                               std::ostream& err)
    : rt_(rt), services_(std::move(services)), out_(out), err_(err) {
    AddFoundationCommands();
    AddGameCommands();
}

void HeadlessDriver::AddCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void HeadlessDriver::RunFrames(long long n) {
    if (services_.runFrames) {
        services_.runFrames(n);
        frameIndex_ += static_cast<uint64_t>(n);
        return;
    }
    for (long long i = 0; i < n && !quit_; ++i) {
        rt_.Frame(FrameDeltaAt60(frameIndex_++));
        if (rt_.quitRequested) quit_ = true;
    }
}

void HeadlessDriver::FirstFrameIfNone() {
    if (frameIndex_ == 0) RunFrames(1);
}

// Elements made by the first frame (the board's cells) are there for a command that runs
// frames, as the first of a script too.
Element* HeadlessDriver::FindAfterFirstFrame(const std::string& name) {
    Element* e = Find(name);
    if (e || frameIndex_ != 0) return e;
    FirstFrameIfNone();
    return Find(name);
}

void HeadlessDriver::Print(const std::string& line) {
    out_ << line << '\n';
}

Element* HeadlessDriver::Find(const std::string& name) const {
    return rt_.scene().Find(name);
}

int HeadlessDriver::Run(std::istream& in) {
    std::string text;
    int number = 0;
    while (!quit_ && std::getline(in, text)) {
        ++number;
        Error e = Execute(text);
        out_.flush();
        if (e) {
            err_ << "error: " << number << ": " << *e << '\n';
            err_.flush();
            return Finish(2);
        }
    }
    return Finish(0);
}

int HeadlessDriver::Finish(int code) {
    if (!finished_ && services_.appQuit) services_.appQuit();
    finished_ = true;
    return code;
}

Error HeadlessDriver::Execute(const std::string& text) {
    std::string error;
    auto tokens = Tokenize(text, error);
    if (!tokens) return error;
    if (tokens->empty()) return std::nullopt;
    Line line;
    for (size_t i = 1; i < tokens->size(); ++i) {
        line.args.push_back((*tokens)[i].text);
        line.tails.push_back(Trim(text.substr((*tokens)[i].end)));
    }
    line.rest = Trim(text.substr((*tokens)[0].end));
    const std::string& name = (*tokens)[0].text;
    auto it = commands_.find(name);
    if (it == commands_.end()) return "unknown command " + name;
    return it->second(*this, line);
}

Error HeadlessDriver::Pointer(const Line& l, int phase) {
    if (phase == 2) {
        if (!l.args.empty()) return std::string("usage: release");
        if (!pointerDown_) return std::string("release without a press");
    } else {
        if (l.args.size() != 3)
            return std::string(phase == 0 ? "usage: press NAME FX FY" : "usage: move NAME FX FY");
        if (phase == 1 && !pointerDown_) return std::string("move without a press");
        if (phase == 0 && pointerDown_) return std::string("press while already pressed");
    }
    Element* e = nullptr;
    std::optional<float> fx, fy;
    if (phase != 2) {
        e = FindAfterFirstFrame(l.args[0]);
        if (!e) return "no element " + l.args[0];
        fx = ParseFloat(l.args[1]);
        fy = ParseFloat(l.args[2]);
        if (!fx || !fy) return std::string("FX and FY are fractions of the element's rectangle");
    }
    FirstFrameIfNone();
    if (quit_) return std::nullopt;
    Vec2 p = last_;
    if (phase != 2) {  // found again: the first frame may have laid it out, or removed it
        e = Find(l.args[0]);
        if (!e) return "no element " + l.args[0];
        Rect r = e->ScreenRect();
        p = {r.x + *fx * r.w, r.y + *fy * r.h};
    }
    last_ = p;
    if (phase == 0) rt_.scene().PointerDown(p);
    if (phase == 1) rt_.scene().PointerMove(p);
    if (phase == 2) rt_.scene().PointerUp(p);
    pointerDown_ = phase != 2;
    RunFrames(1);
    return std::nullopt;
}

Error HeadlessDriver::GetProperty(const std::string& target) {
    size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return "usage: get NAME.PROP or get store KEY";
    std::string name = target.substr(0, dot), prop = target.substr(dot + 1);
    Element* e = Find(name);
    if (!e) return "no element " + name;
    auto missing = [&](const char* what) { return Error(name + " has no " + what); };
    const Graphic* g = e->Get<Graphic>();
    const Label* label = e->Get<Label>();
    const Toggle* toggle = e->Get<Toggle>();
    if (prop == "active") {
        Print(ValueText(e->ActiveInHierarchy()));
    } else if (prop == "activeself") {
        Print(ValueText(e->activeSelf()));
    } else if (prop == "text") {
        if (label)
            Print(label->text);
        else if (const TextInput* in = e->Get<TextInput>())
            Print(in->text);
        else
            return missing("text");
    } else if (prop == "color") {
        if (!g) return missing("graphic");
        Print(std::to_string(Byte(g->color.r)) + " " + std::to_string(Byte(g->color.g)) + " " +
              std::to_string(Byte(g->color.b)) + " " + std::to_string(Byte(g->color.a)));
    } else if (prop == "sprite") {
        const Image* img = e->Get<Image>();
        if (!img) return missing("image");
        Print(img->sprite);
    } else if (prop == "interactable") {
        if (const Button* b = e->Get<Button>())
            Print(ValueText(b->interactable));
        else if (toggle)
            Print(ValueText(toggle->interactable));
        else
            return missing("button or toggle");
    } else if (prop == "on") {
        if (!toggle) return missing("toggle");
        Print(ValueText(toggle->isOn()));
    } else if (prop == "position") {
        Print(Join({e->anchoredPosition.x, e->anchoredPosition.y}));
    } else if (prop == "size") {
        Print(Join({e->sizeDelta.x, e->sizeDelta.y}));
    } else if (prop == "anchors") {
        Print(Join({e->anchorMin.x, e->anchorMin.y, e->anchorMax.x, e->anchorMax.y}));
    } else if (prop == "pivot") {
        Print(Join({e->pivot.x, e->pivot.y}));
    } else if (prop == "scale") {
        Print(Join({e->scale.x, e->scale.y, e->scale.z}));
    } else if (prop == "rect") {
        Rect r = e->ScreenRect();
        Print(Join({r.x, r.y, r.w, r.h}));
    } else if (prop == "fontsize") {
        if (!label) return missing("label");
        Print(ValueText(label->fontSize));
    } else {
        return "unknown property " + prop;
    }
    return std::nullopt;
}

void HeadlessDriver::AddFoundationCommands() {
    AddCommand("frames", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 1, "frames N")) return e;
        auto n = ParseInt(l.args[0]);
        if (!n || *n < 0) return "not a number of frames: " + l.args[0];
        d.RunFrames(*n);
        return std::nullopt;
    });
    AddCommand("wait", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 1, "wait SECONDS")) return e;
        auto s = ParseFloat(l.args[0]);
        if (!s || *s < 0 || *s > 1e7f) return "not a number of seconds: " + l.args[0];
        d.RunFrames(std::llround(static_cast<double>(*s) * 60));
        return std::nullopt;
    });
    AddCommand("tap", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 1, "tap NAME")) return e;
        if (d.pointerDown_) return std::string("tap while a press is held");
        if (!d.FindAfterFirstFrame(l.args[0])) return "no element " + l.args[0];
        // A finger's tap: down in one frame, up in the next, at the element's centre.
        if (auto e = d.Pointer({{l.args[0], "0.5", "0.5"}, "", {}}, 0)) return e;
        if (d.quit_) return std::nullopt;
        return d.Pointer({{}, "", {}}, 2);
    });
    AddCommand("press", [](HeadlessDriver& d, const Line& l) { return d.Pointer(l, 0); });
    AddCommand("move", [](HeadlessDriver& d, const Line& l) { return d.Pointer(l, 1); });
    AddCommand("release", [](HeadlessDriver& d, const Line& l) { return d.Pointer(l, 2); });
    AddCommand("key", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 1, "key NAME")) return e;
        auto k = KeyNamed(l.args[0]);
        if (!k) return "unknown key " + l.args[0];
        d.rt_.input().PressKey(*k);
        d.RunFrames(1);
        return std::nullopt;
    });
    AddCommand("call", [](HeadlessDriver& d, const Line& l) -> Error {
        if (l.args.empty()) return std::string("usage: call Class.Name [ARG...]");
        if (!d.services_.registry) return std::string("no operations to call");
        std::vector<std::string> args(l.args.begin() + 1, l.args.end());
        CallResult r = d.services_.registry->Call(l.args[0], std::move(args));
        if (r.error) return r.error;
        if (r.answer) d.Print(*r.answer);
        if (d.rt_.quitRequested) d.quit_ = true;
        return std::nullopt;
    });
    AddCommand("get", [](HeadlessDriver& d, const Line& l) -> Error {
        if (l.args.size() == 2 && l.args[0] == "store") {
            ISettingsStore* store = d.rt_.services.store;
            auto v = store ? store->Get(l.args[1]) : std::nullopt;
            if (!v)
                d.Print("absent");
            else if (const int* i = std::get_if<int>(&*v))
                d.Print(ValueText(*i));
            else if (const float* f = std::get_if<float>(&*v))
                d.Print(ValueText(*f));
            else
                d.Print(std::get<std::string>(*v));
            return std::nullopt;
        }
        if (l.args.size() != 1) return std::string("usage: get NAME.PROP or get store KEY");
        return d.GetProperty(l.args[0]);
    });
    AddCommand("set", [](HeadlessDriver& d, const Line& l) -> Error {
        const char* usage = "usage: set store KEY int|float|string VALUE";
        if (l.args.size() < 3 || l.args[0] != "store") return std::string(usage);
        ISettingsStore* store = d.rt_.services.store;
        if (!store) return std::string("no settings store");
        const std::string& key = l.args[1];
        const std::string& type = l.args[2];
        if (type == "string") {
            // The value is the rest of the line as written; one quoted word loses its quotes,
            // which keeps blanks at the ends and a '#'.
            std::string error;
            std::string raw = l.tails[2];
            auto words = Tokenize(raw, error);
            if (!raw.empty() && raw.front() == '"' && words && words->size() == 1) {
                raw = (*words)[0].text;
            } else {
                size_t hash = !raw.empty() && raw.front() == '#' ? 0 : raw.find(" #");
                if (hash != std::string::npos) raw = Trim(raw.substr(0, hash));
            }
            store->SetString(key, raw);
            return std::nullopt;
        }
        if (l.args.size() != 4) return std::string(usage);
        if (type == "int") {
            auto v = ParseInt(l.args[3]);
            if (!v) return "not an integer: " + l.args[3];
            store->SetInt(key, *v);
        } else if (type == "float") {
            auto v = ParseFloat(l.args[3]);
            if (!v) return "not a number: " + l.args[3];
            store->SetFloat(key, *v);
        } else {
            return std::string(usage);
        }
        return std::nullopt;
    });
    AddCommand("del", [](HeadlessDriver& d, const Line& l) -> Error {
        if (l.args.size() != 2 || l.args[0] != "store") return std::string("usage: del store KEY");
        if (ISettingsStore* store = d.rt_.services.store) store->DeleteKey(l.args[1]);
        return std::nullopt;
    });
    AddCommand("log", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "log")) return e;
        if (d.services_.log)
            for (auto& line : d.services_.log->Take()) d.Print(line);
        return std::nullopt;
    });
    AddCommand("toasts", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "toasts")) return e;
        if (d.services_.toasts)
            for (auto& t : d.services_.toasts->Take())
                d.Print(t.text + " (" + ValueText(t.seconds) + " s)");
        return std::nullopt;
    });
    AddCommand("clipboard", [](HeadlessDriver& d, const Line& l) -> Error {
        if (l.args.size() > 1) return std::string("usage: clipboard [TEXT]");
        // `clipboard TEXT`: another program's text on the clipboard, not the game's copy.
        if (l.args.size() == 1) {
            if (auto* c = d.services_.clipboard) c->text = l.args[0];
            return std::nullopt;
        }
        if (auto* c = d.services_.clipboard) {
            for (size_t i = d.clipboardSeen_; i < c->history.size(); ++i) d.Print(c->history[i]);
            d.clipboardSeen_ = c->history.size();
        }
        return std::nullopt;
    });
    AddCommand("browser", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "browser")) return e;
        if (d.services_.browser)
            for (auto& url : d.services_.browser->Take()) d.Print(url);
        return std::nullopt;
    });
    AddCommand("size", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 2, "size W H")) return e;
        auto w = ParseInt(l.args[0]), h = ParseInt(l.args[1]);
        if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
            return std::string("a size is two whole numbers of pixels, 1 to 16384");
        Vec2 s{static_cast<float>(*w), static_cast<float>(*h)};
        if (d.services_.screenSize)
            d.services_.screenSize(s);
        else
            d.rt_.scene().SetScreenSize(s);
        return std::nullopt;
    });
    AddCommand("screenshot", [](HeadlessDriver& d, const Line& l) -> Error {
        if (l.rest.empty()) return std::string("usage: screenshot PATH");
        if (!d.services_.screenshot) return std::string("screenshots are not available");
        std::string path = l.args.size() == 1 ? l.args[0] : l.rest;  // a path with blanks, unquoted
        return d.services_.screenshot(path);
    });
    AddCommand("contrast", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "contrast")) return e;
        int checked = 0;
        const std::vector<ContrastProblem> problems = FindContrastProblems(d.rt_.scene(), &checked);
        if (checked == 0) return std::string("no text on the screen to check");
        auto hex = [](const Color& c) {
            char out[8];
            std::snprintf(out, sizeof out, "#%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b));
            return std::string(out);
        };
        for (const ContrastProblem& p : problems) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2f:1 (needs %.1f)", p.ratio, p.needed);
            d.Print("low contrast: " + p.path + " \"" + p.text + "\" " + hex(p.textColor) + " on " +
                    hex(p.backdrop) + " " + ratio);
        }
        if (problems.empty()) d.Print("contrast ok");
        return std::nullopt;
    });
    // Every shown text the game's own (from the localisation table, or a number, time or link)
    // and fitting its place; one line for each one that is not.
    AddCommand("texts", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "texts")) return e;
        if (!d.services_.measureText) return std::string("texts are not available");
        auto localised = [](const std::string& text) {
            const LocalizationManager* m = LocalizationManager::instance;
            return m && (m->HasText(text) || m->HasFilledText(text));
        };
        int checked = 0;
        const auto problems =
            FindTextProblems(d.rt_.scene(), d.services_.measureText, localised, &checked);
        if (checked == 0) return std::string("no text on the screen to check");
        for (const TextProblem& p : problems)
            d.Print(p.what + ": " + p.path +
                    (p.other.empty() ? " \"" + p.text + "\"" : " " + p.other));
        if (problems.empty()) d.Print("texts ok");
        return std::nullopt;
    });
    AddCommand("quit", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "quit")) return e;
        d.quit_ = true;
        return std::nullopt;
    });
}

void HeadlessDriver::AddGameCommands() {
    AddCommand("board", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "board")) return e;
        const SudokuManager* board = SudokuManager::intance;
        if (!board || board->blocks.size() != 81) return std::string("the board is not built yet");
        const std::string cells = game::Board::WriteLine(board->board().DigitsNow());
        int selected = -1;
        for (size_t i = 0; i < board->blocks.size(); ++i)
            if (board->blocks[i]->selected && selected < 0) selected = static_cast<int>(i);
        d.Print(cells + " " + std::to_string(selected));
        return std::nullopt;
    });
    AddCommand("explain", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "explain")) return e;
        Explainer* explainer = Explainer::intance;
        if (!explainer) return std::string("no explain control in this scene");
        d.FirstFrameIfNone();
        // A press that does nothing (the game paused, no board yet) prints a dash.
        d.Print(explainer->Explain() ? explainer->report() : "-");
        d.RunFrames(1);
        return std::nullopt;
    });
    // Every technique's sentences, in every language, drawn into the card in both orientations.
    AddCommand("explaintexts", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "explaintexts")) return e;
        if (!d.services_.measureText) return std::string("texts are not available");
        d.FirstFrameIfNone();
        ExplainTextsRun run;
        run.scene = &d.rt_.scene();
        run.explainer = Explainer::intance;
        run.measure = d.services_.measureText;
        run.resize = [&d](Vec2 s) {
            if (d.services_.screenSize)
                d.services_.screenSize(s);
            else
                d.rt_.scene().SetScreenSize(s);
        };
        run.frame = [&d] { d.RunFrames(1); };
        std::string error;
        const std::vector<std::string> faults = CheckExplainTexts(run, &error);
        if (!error.empty()) return error;
        for (const std::string& f : faults) d.Print(f);
        if (faults.empty()) d.Print("explaintexts ok");
        return std::nullopt;
    });
    AddCommand("stats", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "stats")) return e;
        const Statistics* stats = Statistics::intance;
        if (!stats) return std::string("no statistics in this scene");
        for (int32_t mode = 0; mode < Statistics::kModes; ++mode)
            d.Print(Statistics::Line(mode, stats->Read(mode)));
        return std::nullopt;
    });
    AddCommand("ad", [](HeadlessDriver& d, const Line& l) -> Error {
        const char* usage = "usage: ad reward|closed|load-failed|show-failed|shown";
        if (l.args.size() != 1 || !FakeAdService::FromWord(l.args[0])) return std::string(usage);
        if (!d.services_.ads) return std::string("the test ads answer for themselves in this run");
        d.services_.ads->DeliverWord(l.args[0]);
        return std::nullopt;
    });
    AddCommand("lux", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 1, "lux N|none")) return e;
        if (!d.services_.light) return std::string("no light sensor");
        if (l.args[0] == "none") {
            d.services_.light->lux = ILightSensor::kNoReading;
            return std::nullopt;
        }
        auto lux = ParseFloat(l.args[0]);
        if (!lux || *lux < 0) return "not a light reading: " + l.args[0];
        d.services_.light->lux = *lux;
        return std::nullopt;
    });
    AddCommand("rate", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 1, "rate rate|decline|later|dismiss")) return e;
        auto answer = RateDialogPanel::ParseAnswer(l.args[0]);
        if (!answer) return std::string("usage: rate rate|decline|later|dismiss");
        auto* dialog = dynamic_cast<RateDialogPanel*>(d.rt_.services.rateDialog);
        if (!dialog || !dialog->Answer(*answer)) return std::string("no rate dialog is open");
        return std::nullopt;
    });
    AddCommand("notifications", [](HeadlessDriver& d, const Line& l) -> Error {
        if (auto e = Count(l, 0, "notifications")) return e;
        if (d.services_.notifications)
            for (const std::string& line : d.services_.notifications->Lines()) d.Print(line);
        return std::nullopt;
    });
    AddCommand("notification", [](HeadlessDriver& d, const Line& l) -> Error {
        if (l.args.size() != 1 || l.args[0] != "tap") return std::string("usage: notification tap");
        if (!d.services_.notifications ||
            !d.services_.notifications->Tap(UtNotifications::kReminderId))
            return std::string("no reminder to tap");
        return std::nullopt;
    });
    for (bool paused : {true, false}) {
        const char* name = paused ? "background" : "foreground";
        AddCommand(name, [paused, name](HeadlessDriver& d, const Line& l) -> Error {
            if (auto e = Count(l, 0, name)) return e;
            if (d.services_.appPaused) d.services_.appPaused(paused);
            return std::nullopt;
        });
    }
}
