// The language the device is set to, which picks the table of interface texts.
#pragma once

#include <string>

class ISystemLanguage {
  public:
    virtual ~ISystemLanguage() = default;
    // The device language as a lower-case language code: "en", "ru", "es", "de", ...
    // A region may follow after '-' or '_' ("es-MX"); "" when the platform does not say.
    virtual std::string Language() const = 0;
};
