// The system clipboard.
#pragma once

#include <functional>
#include <string>

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    // The clipboard's text for `done`, which may come later, on the main thread: a page may
    // read the system clipboard only asynchronously, once the player allows it. By default at
    // once, from GetText.
    virtual void ReadText(std::function<void(const std::string&)> done) { done(GetText()); }
};
