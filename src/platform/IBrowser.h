// Opens a web address in the system's browser.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

class IBrowser {
  public:
    virtual ~IBrowser() = default;
    virtual void OpenURL(const std::string& url) = 0;

    // The game's own page in the desktop's software centre (GNOME Software, KDE Discover), by
    // the app id of its launcher entry and listing: where the desktop's "Rate Us" leads.
    static constexpr const char* kSoftwareCentrePage = "appstream://io.github.sudokugame.Sudoku";

    // Whether an opener hands `url` to the system: https, http and mailto addresses only, so
    // that no setting or page can make the game open a file, run a program's handler or reach
    // a scheme the player did not expect; and the game's own software-centre page, that one
    // address of the appstream: scheme alone.
    static bool MayOpen(const std::string& url) {
        if (url == kSoftwareCentrePage) return true;
        const size_t colon = url.find(':');
        if (colon == std::string::npos) return false;
        std::string scheme = url.substr(0, colon);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const std::string rest = url.substr(colon + 1);
        if (scheme == "mailto") return !rest.empty();
        return (scheme == "https" || scheme == "http") && rest.size() > 2 &&
               rest.compare(0, 2, "//") == 0;
    }
};
