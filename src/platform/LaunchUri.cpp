#include "platform/LaunchUri.h"

#include <array>
#include <cstdint>

namespace {
// The launch extras a link may fill; every other query name is ignored.
constexpr std::array<std::string_view, 2> kExtras = {"namestring", "levelstring"};

bool IsKnownExtra(std::string_view name) {
    for (std::string_view e : kExtras)
        if (name == e) return true;
    return false;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Unreserved characters of a URI stay as they are in a built link; everything else is escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// A mode or level index as a share link writes it: decimal digits without a sign or a leading
// zero, small enough for a 32-bit integer.
std::optional<int32_t> PlainIndex(const std::string& text) {
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

LaunchUri::Parsed Malformed(std::string why) {
    LaunchUri::Parsed p;
    p.error = std::move(why);
    return p;
}
}  // namespace

bool LaunchUri::HasScheme(std::string_view text) {
    return text.size() > kScheme.size() && text[kScheme.size()] == ':' &&
           EqualsNoCase(text.substr(0, kScheme.size()), kScheme);
}

bool LaunchUri::IsLink(std::string_view text) {
    auto starts = [&](std::string_view prefix) {
        return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
    };
    return HasScheme(text) || starts("https://") || starts("http://");
}

// QUERY's "name=value" pairs joined by '&', percent-decoded; only `names` are kept, the first
// of each.
template <size_t N>
std::optional<std::string> LaunchUri::ReadQuery(std::string_view query,
                                                const std::array<std::string_view, N>& names,
                                                std::map<std::string, std::string>& out) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;  // "a=1&&b=2"
        const size_t eq = pair.find('=');
        const std::optional<std::string> name = PercentDecode(pair.substr(0, eq));
        const std::optional<std::string> value =
            eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        if (!name || !value) return "a broken %-escape in \"" + std::string(pair) + "\"";
        for (std::string_view known : names)
            if (*name == known) out.emplace(*name, *value);  // keeps the first
    }
    return std::nullopt;
}

std::optional<std::string> LaunchUri::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;  // "%" or "%4" at the end
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

LaunchUri::Parsed LaunchUri::Parse(std::string_view uri) {
    const bool own = HasScheme(uri);
    if (!own && !IsLink(uri)) return Malformed("not a " + std::string(kScheme) + ": link");
    // Spaces and control characters never stand in a URI; a link with them was cut or mangled
    // on its way here.
    for (char c : uri)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return Malformed("a space or control character in the link");
    return own ? ParseOwn(uri) : ParseShareLink(uri);
}

LaunchUri::Parsed LaunchUri::ParseOwn(std::string_view uri) {
    std::string_view rest = uri.substr(kScheme.size() + 1);
    if (rest.substr(0, 2) == "//") rest.remove_prefix(2);
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    std::string_view query;
    if (size_t q = rest.find('?'); q != std::string_view::npos) {
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (!EqualsNoCase(rest, "open"))
        return Malformed("the link asks for \"" + std::string(rest) + "\", not \"open\"");

    Parsed out;
    if (auto error = ReadQuery(query, kExtras, out.extras)) return Malformed(*error);
    return out;
}

// The share link names its values "mode" and "level"; as launch extras they are "namestring"
// and "levelstring". Nothing but the page's name is asked of the address before the query,
// so a link from any copy of the game's site opens here.
LaunchUri::Parsed LaunchUri::ParseShareLink(std::string_view uri) {
    std::string_view rest = uri.substr(uri.find("://") + 3);
    if (size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    std::string_view query;
    const size_t q = rest.find('?');
    if (q != std::string_view::npos) {
        query = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    const size_t slash = rest.find('/');
    if (rest.empty() || slash == 0) return Malformed("a share link without a host");
    const std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
    const std::string page = "/" + std::string(kSharePage);
    if (path.size() < page.size() || path.substr(path.size() - page.size()) != page)
        return Malformed("not a share link: its page is not " + std::string(kSharePage));

    std::map<std::string, std::string> values;
    static constexpr std::array<std::string_view, 2> kNames = {"mode", "level"};
    if (auto error = ReadQuery(query, kNames, values)) return Malformed(*error);
    const auto mode = values.find("mode");
    const auto level = values.find("level");
    if (mode == values.end() || level == values.end())
        return Malformed("the share link does not name both a mode and a level");
    const std::optional<int32_t> m = PlainIndex(mode->second);
    if (!m || *m > 4) return Malformed("the share link's mode \"" + mode->second + "\" is not 0-4");
    if (!PlainIndex(level->second))
        return Malformed("the share link's level \"" + level->second + "\" is not a level number");
    Parsed out;
    out.extras["namestring"] = mode->second;
    out.extras["levelstring"] = level->second;
    return out;
}

std::string LaunchUri::Build(const std::map<std::string, std::string>& extras) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = std::string(kScheme) + "://open";
    char sep = '?';
    for (const auto& [name, value] : extras) {
        if (!IsKnownExtra(name)) continue;
        uri += sep;
        uri += name;
        uri += '=';
        for (unsigned char c : value) {
            if (IsUnreserved(c)) {
                uri += static_cast<char>(c);
            } else {
                uri += '%';
                uri += kHex[c >> 4];
                uri += kHex[c & 15];
            }
        }
        sep = '&';
    }
    return uri;
}
