#pragma once

#include <cstdlib>
#include <string>

// A text the page handed the game (made with allocateUTF8, so the game owns it): copied into a
// string and freed. No text reads as an empty one.
inline std::string TakePageText(char* text) {
    std::string s(text ? text : "");
    std::free(text);
    return s;
}
