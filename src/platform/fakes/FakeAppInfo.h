// Application facts that the test (or the headless driver) sets.
#pragma once

#include "platform/IAppInfo.h"

class FakeAppInfo : public IAppInfo {
  public:
    std::string version = "1.0";
    LocalDate today;  // 1 January unless set

    std::string Version() const override { return version; }
    LocalDate Today() const override { return today; }
};
