// Opens web addresses in the system's browser through SDL (xdg-open on Linux).
#pragma once

#include "platform/IBrowser.h"

class ILog;

class SdlBrowser : public IBrowser {
  public:
    explicit SdlBrowser(ILog* log) : log_(log) {}
    void OpenURL(const std::string& url) override;

  private:
    ILog* log_;  // not owned; told when no browser could be started
};
