// One entry of a localisation file: a text key and the text shown for it.
#pragma once

#include <string>

struct LocalizationItem {
    std::string key;
    std::string value;
};
