#include "game/GameSession.h"

#include <charconv>

namespace game {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::optional<int64_t> Number(std::string_view word) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return v;
}

// The board without the hint marks, which the saved game does not keep.
Board Unmarked(Board b) {
    for (int i = 0; i < 81; ++i) {
        Cell c = b.at(i);
        c.hinted = 0;
        b = b.With(i, c);
    }
    return b;
}

}  // namespace

// The line is made when the board joins the history, so that saving the history after every
// move costs a copy of the text, not a new text of every board.
GameSession::Entry GameSession::MakeEntry(const Board& board, int cell) {
    const std::string text = board.ToText();
    const std::vector<std::string_view> w = Words(text);
    return Entry{board, cell,
                 std::to_string(cell) + ' ' + std::string(w[2]) + ' ' + std::string(w[3]) + ' ' +
                     std::string(w[4])};
}

void GameSession::Start(const Board& board, int32_t mode, int32_t level) {
    history_ = {MakeEntry(board, -1)};
    at_ = 0;
    mode_ = mode;
    level_ = level;
}

void GameSession::Replace(const Board& board) {
    history_[at_] = MakeEntry(board, history_[at_].cell);
}

void GameSession::Move(const Board& next, int cell) {
    history_.resize(at_ + 1);  // the boards undone before this move cannot come back
    history_.push_back(MakeEntry(next, cell));
    ++at_;
}

std::optional<int> GameSession::Undo() {
    if (at_ == 0) return std::nullopt;
    return history_[at_--].cell;
}

std::optional<int> GameSession::Redo() {
    if (at_ + 1 >= history_.size()) return std::nullopt;
    return history_[++at_].cell;
}

std::string GameSession::HistoryText() const {
    const std::string firstText = history_[0].board.ToText();
    const std::vector<std::string_view> first = Words(firstText);
    std::string out = "undo 1 " + std::to_string(mode_) + ' ' + std::to_string(level_) + ' ' +
                      std::to_string(at_) + ' ' + std::string(first[0]) + ' ' +
                      std::string(first[1]);
    for (const Entry& e : history_) {
        out += '\n';
        out += e.line;
    }
    return out;
}

std::string GameSession::RestoreHistory(std::string_view text, const Board& saved, int32_t mode,
                                        int32_t level) {
    const std::vector<std::string_view> lines = Lines(text);
    const std::vector<std::string_view> head =
        lines.empty() ? std::vector<std::string_view>{} : Words(lines[0]);
    if (head.size() != 7 || head[0] != "undo" || head[1] != "1")
        return "not an undo record of this version";
    const auto m = Number(head[2]), l = Number(head[3]), at = Number(head[4]);
    if (!m || !l || !at) return "its header is malformed";
    if (*m != mode || *l != level) return "it belongs to another level";
    const size_t boards = lines.size() - 1;
    if (boards == 0 || *at < 0 || static_cast<size_t>(*at) >= boards)
        return "its position lies outside its boards";
    const Board unmarkedSaved = Unmarked(saved);
    std::vector<Entry> history;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> w = Words(lines[n]);
        const auto cell = w.size() == 4 ? Number(w[0]) : std::nullopt;
        const auto board = w.size() == 4
                               ? Board::FromText(std::string(head[5]) + ' ' + std::string(head[6]) +
                                                 ' ' + std::string(w[1]) + ' ' + std::string(w[2]) +
                                                 ' ' + std::string(w[3]))
                               : std::nullopt;
        if (!cell || *cell < -1 || *cell > 80 || !board)
            return "board " + std::to_string(n - 1) + " is malformed";
        for (int i = 0; i < 81; ++i)
            if (board->at(i).given != saved.at(i).given ||
                board->at(i).solution != saved.at(i).solution ||
                (board->at(i).given && board->at(i).digit != saved.at(i).digit))
                return "board " + std::to_string(n - 1) + " is of another level";
        history.push_back(MakeEntry(*board, static_cast<int>(*cell)));
    }
    if (!(Unmarked(history[static_cast<size_t>(*at)].board) == unmarkedSaved))
        return "it does not stand on the saved game";
    history_ = std::move(history);
    at_ = static_cast<size_t>(*at);
    mode_ = mode;
    level_ = level;
    return "";
}

}  // namespace game
