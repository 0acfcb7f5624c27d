// Links of the game's own scheme, "sudoku://open?namestring=3&levelstring=12": the desktop hands
// one to the game when a player follows a shared level link, and the game turns it into the
// launch extras "namestring" and "levelstring". Also the text a second launch sends to the
// running game.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class LaunchUri {
  public:
    static constexpr std::string_view kScheme = "sudoku";  // registered by the desktop entry

    // The extras a link carries (only "namestring" and "levelstring", percent-decoded), or why
    // the link is malformed; a malformed link carries nothing.
    struct Parsed {
        std::map<std::string, std::string> extras;
        std::optional<std::string> error;
    };

    // Reads "sudoku://open[/][?QUERY][#FRAGMENT]" (scheme and "open" in any case, "//" may be
    // left out). QUERY is "name=value" pairs joined by '&'; unknown names are skipped, the
    // first of a repeated name wins, and '+' is a plain plus, as in any URI.
    static Parsed Parse(std::string_view uri);

    // Whether a command-line argument is meant as a link of this scheme (a malformed one too).
    static bool HasScheme(std::string_view text);

    // Undoes %XX escapes; nothing for a '%' not followed by two hex digits.
    static std::optional<std::string> PercentDecode(std::string_view text);

    // The link that carries these extras; unknown names are left out, values are escaped.
    static std::string Build(const std::map<std::string, std::string>& extras);
};
