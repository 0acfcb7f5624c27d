// Links that open a level: the game's own scheme, "sudoku://open?namestring=3&levelstring=12",
// which the desktop hands to the game when a player follows one, and the share link the game
// copies, "BASE/ofl.php?mode=3&level=12" (any http or https address whose page is ofl.php, the
// configured base's among them). Both become the launch extras "namestring" and "levelstring".
// A link of the game's scheme is also the text a second launch sends to the running game.
#pragma once

#include <array>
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

    static constexpr std::string_view kSharePage = "ofl.php";  // the share link's page

    // Reads "sudoku://open[/][?QUERY][#FRAGMENT]" (scheme and "open" in any case, "//" may be
    // left out). QUERY is "name=value" pairs joined by '&'; unknown names are skipped, the
    // first of a repeated name wins, and '+' is a plain plus, as in any URI.
    // Reads "http[s]://HOST[/PATH]/ofl.php?mode=M&level=L[#FRAGMENT]" too, strictly: M is a
    // mode 0-4 and L a level index, both plain decimal digits (no sign, no leading zero), or the
    // link is malformed.
    static Parsed Parse(std::string_view uri);

    // Whether a command-line argument is meant as a link of the game's scheme (a malformed one
    // too).
    static bool HasScheme(std::string_view text);
    // Whether it is meant as a link at all: the game's scheme, or an http or https address
    // (which only a share link may be).
    static bool IsLink(std::string_view text);

    // Undoes %XX escapes; nothing for a '%' not followed by two hex digits.
    static std::optional<std::string> PercentDecode(std::string_view text);

    // The link that carries these extras; unknown names are left out, values are escaped.
    static std::string Build(const std::map<std::string, std::string>& extras);

  private:
    static Parsed ParseOwn(std::string_view uri);
    static Parsed ParseShareLink(std::string_view uri);
    template <size_t N>
    static std::optional<std::string> ReadQuery(std::string_view query,
                                                const std::array<std::string_view, N>& names,
                                                std::map<std::string, std::string>& out);
};
