// The device language from SDL's preferred locales (the LANG/LANGUAGE settings on Linux),
// English when the system does not say.
#pragma once

#include "platform/ISystemLanguage.h"

class SdlSystemLanguage : public ISystemLanguage {
  public:
    std::string Language() const override;
};
