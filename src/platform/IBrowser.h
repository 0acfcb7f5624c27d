// Opens a web address in the system's browser.
#pragma once

#include <string>

class IBrowser {
public:
    virtual ~IBrowser() = default;
    virtual void OpenURL(const std::string& url) = 0;
};
