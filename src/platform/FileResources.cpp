#include "platform/FileResources.h"

#include <fstream>
#include <iterator>

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

bool FileResources::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("..") != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    return true;
}

std::optional<std::string> FileResources::LoadText(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    for (const Provider& provider : providers_)
        if (auto text = provider(name)) return text;
    const std::string base(name);
    for (const char* ext : {".json", ".txt"}) {
        const std::filesystem::path path = root_ / (base + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (auto text = ReadFile(path)) return text;
    }
    return std::nullopt;
}
