// Operations and properties of the game's components by "Class.Name", for the headless driver's
// `call` command: each entry takes its arguments as texts and may answer with a text.
//
//   registry.Register("GameManager.GetTimeString", 1, 1, [](CallArgs& a) -> CallAnswer {
//       auto t = a.Int(0);
//       return t ? CallAnswer{GameManager::GetTimeString(*t)} : std::nullopt;
//   });
//   registry.Call("GameManager.GetTimeString", {"75"});  // text "01 : 15"
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The arguments of one call. Reading one that is missing or malformed records the first such
// error, which the registry then reports instead of any answer.
class CallArgs {
  public:
    explicit CallArgs(std::vector<std::string> args) : args_(std::move(args)) {}
    size_t size() const { return args_.size(); }
    std::optional<int> Int(size_t i);      // decimal, 32-bit
    std::optional<float> Float(size_t i);  // decimal or exponent form
    std::optional<bool> Bool(size_t i);    // true/false or 1/0
    std::optional<std::string> Text(size_t i);
    void Fail(std::string message);  // an error of the operation itself ("no GameManager")
    const std::optional<std::string>& error() const { return error_; }

  private:
    const std::string* At(size_t i);
    std::vector<std::string> args_;
    std::optional<std::string> error_;
};

using CallAnswer = std::optional<std::string>;  // nothing, or the text to print

// What a call came to: an answer (possibly none) or an error message.
struct CallResult {
    CallAnswer answer;
    std::optional<std::string> error;
};

class CallRegistry {
  public:
    using Function = std::function<CallAnswer(CallArgs&)>;

    // The registry of the running game; components and the app fill it at start-up.
    static CallRegistry& Global();

    // `minArgs`..`maxArgs` arguments are accepted; a second registration replaces the first.
    void Register(const std::string& name, size_t minArgs, size_t maxArgs, Function fn);
    // A property: read with no argument, written with one. Getters answer with the value's
    // text form; setters read their argument through CallArgs.
    void RegisterProperty(const std::string& name, std::function<std::string()> get,
                          std::function<void(CallArgs&)> set);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }
    void Remove(const std::string& name) { entries_.erase(name); }
    CallResult Call(const std::string& name, std::vector<std::string> args) const;
    std::vector<std::string> Names() const;

  private:
    struct Entry {
        size_t minArgs;
        size_t maxArgs;
        Function fn;
    };
    std::map<std::string, Entry> entries_;
};

// Text forms of values as the driver prints them: true/false, decimal integers, and floats in
// the shortest form that reads back to the same float (0, 0.5, 300, 1e+20).
std::string ValueText(bool v);
std::string ValueText(int v);
std::string ValueText(float v);
// Strict parses of a whole text; none when anything is left over or out of range.
std::optional<int> ParseInt(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
