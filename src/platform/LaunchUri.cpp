#include "platform/LaunchUri.h"

#include <array>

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
    if (!HasScheme(uri)) return Malformed("not a " + std::string(kScheme) + ": link");
    // Spaces and control characters never stand in a URI; a link with them was cut or mangled
    // on its way here.
    for (char c : uri)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return Malformed("a space or control character in the link");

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
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;  // "a=1&&b=2"
        const size_t eq = pair.find('=');
        const std::optional<std::string> name = PercentDecode(pair.substr(0, eq));
        const std::optional<std::string> value =
            eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
        if (!name || !value) return Malformed("a broken %-escape in \"" + std::string(pair) + "\"");
        if (IsKnownExtra(*name)) out.extras.emplace(*name, *value);  // keeps the first
    }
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
