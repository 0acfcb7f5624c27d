#include "session/LevelPack.h"

#include <charconv>

#include "game/Board.h"

namespace {

// Reads one level line, two 81-character lines with a blank between; the reason it is not a
// level otherwise, naming the first cell at fault.
std::string ReadLine(std::string_view line, std::array<uint8_t, 81>& givens,
                     std::array<uint8_t, 81>& solution) {
    using game::Board;
    if (line.size() != 163 || line[81] != ' ')
        return "not 81 givens, a blank and 81 solution digits";
    const auto read = Board::ReadLine(line.substr(82));
    for (size_t i = 0; i < 81; ++i)
        if (!read || (*read)[i] == 0) return "solution cell " + std::to_string(i) + " is not 1-9";
    for (size_t i = 0; i < 81; ++i)
        if (line[i] != '.' && line[i] != '0' && line[i] != line[82 + i])
            return "given cell " + std::to_string(i) + " is neither empty nor its solution digit";
    const auto given = Board::ReadLine(line.substr(0, 81));  // each an empty mark or a digit now
    if (!Board::IsSolvedGrid(*read)) return "the solution is not a solved grid";
    givens = *given;
    solution = *read;
    return {};
}

}  // namespace

std::optional<LevelPack> LevelPack::Parse(std::string_view packText, std::string* error) {
    std::vector<std::string> problems;
    LevelPack pack = ParseKeepingGoodLevels(packText, &problems);
    if (problems.empty()) return pack;
    if (error) *error = problems.front();
    return std::nullopt;
}

LevelPack LevelPack::ParseKeepingGoodLevels(std::string_view packText,
                                            std::vector<std::string>* problems) {
    LevelPack pack;
    int lineNumber = 0;
    while (!packText.empty()) {
        const size_t end = packText.find('\n');
        std::string_view line = packText.substr(0, end);
        packText = end == std::string_view::npos ? std::string_view{} : packText.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        Packed level;
        const std::string problem = ReadLine(line, level.givens, level.solution);
        if (problem.empty()) {
            pack.levels_.push_back(level);
        } else {
            // The slot stays, so the levels after it keep their numbers.
            pack.levels_.push_back(std::nullopt);
            if (problems)
                problems->push_back("line " + std::to_string(lineNumber) + ": " + problem);
        }
    }
    return pack;
}

std::optional<DataGame> LevelPack::Level(int index) const {
    if (index < 0 || index >= Count() || !levels_[static_cast<size_t>(index)]) return std::nullopt;
    const Packed& level = *levels_[static_cast<size_t>(index)];
    DataGame game;
    game.blocks.resize(81);
    for (size_t i = 0; i < 81; ++i) {
        DataBlock& b = game.blocks[i];
        b.num = level.givens[i];
        b.canEdit = level.givens[i] == 0;
        b.andNum = level.solution[i];
    }
    return game;
}

std::optional<std::string> LevelPack::LevelJson(int index) const {
    const auto game = Level(index);
    if (!game) return std::nullopt;
    return ToJson(*game);
}

std::optional<LevelPack::ResourceName> LevelPack::ParseResourceName(std::string_view name) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos || slash == 0) return std::nullopt;
    const std::string_view folder = name.substr(0, slash);
    // Folders are plain words ("Tutorial", "Easy", ...): nothing that could climb out of the
    // resources when the name becomes a path.
    for (char ch : folder)
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return std::nullopt;
    std::string_view file = name.substr(slash + 1);
    constexpr std::string_view kPrefix = "Level_";
    if (file.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    file.remove_prefix(kPrefix.size());
    if (file.empty() || (file.size() > 1 && file.front() == '0')) return std::nullopt;
    for (char ch : file)
        if (ch < '0' || ch > '9') return std::nullopt;
    int index = 0;
    const auto [end, ec] = std::from_chars(file.data(), file.data() + file.size(), index);
    if (ec != std::errc() || end != file.data() + file.size()) return std::nullopt;
    return ResourceName{std::string(folder), index};
}

std::string LevelPack::PackResourceName(std::string_view folder) {
    return "levels/" + std::string(folder);
}
