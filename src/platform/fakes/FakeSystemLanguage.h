// A device language set by the test (or by the --lang option of the app).
#pragma once

#include <string>
#include <utility>

#include "platform/ISystemLanguage.h"

class FakeSystemLanguage : public ISystemLanguage {
  public:
    explicit FakeSystemLanguage(std::string code = "en") : code(std::move(code)) {}
    std::string code;
    std::string Language() const override { return code; }
};
