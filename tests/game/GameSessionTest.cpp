#include "game/GameSession.h"

#include <gtest/gtest.h>

using game::Board;
using game::GameSession;

namespace {

const std::string kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

Board Level() {
    game::Digits givens = *Board::ReadLine(kSolution);
    for (int i : {10, 11, 12}) givens[static_cast<size_t>(i)] = 0;
    return Board::FromLevel(givens, *Board::ReadLine(kSolution));
}

// Three moves on a level of mode 2, level 7.
GameSession Played() {
    GameSession s;
    s.Start(Level(), 2, 7);
    s.Move(s.board().Enter(10, 7, true), 10);
    s.Move(s.board().ToggleNote(11, 3), 11);
    s.Move(s.board().Hint(12, true), 12);
    return s;
}

TEST(GameSession, UndoAndRedoWalkTheBoardsAndANewMoveDropsTheUndoneOnes) {
    GameSession s = Played();
    const Board last = s.board();
    EXPECT_EQ(s.Undo(), 12);
    EXPECT_EQ(s.Undo(), 11);
    EXPECT_EQ(s.Undo(), 10);
    EXPECT_EQ(s.Undo(), std::nullopt);
    EXPECT_EQ(s.board(), Level());
    EXPECT_EQ(s.RedoCount(), 3u);
    EXPECT_EQ(s.Redo(), 10);
    EXPECT_EQ(s.Redo(), 11);
    EXPECT_EQ(s.Redo(), 12);
    EXPECT_EQ(s.Redo(), std::nullopt);
    EXPECT_EQ(s.board(), last);

    s.Undo();
    s.Undo();
    s.Move(s.board().Erase(10), 10);
    EXPECT_EQ(s.UndoCount(), 2u);
    EXPECT_EQ(s.RedoCount(), 0u);
}

TEST(GameSession, TheHistoryComesBackWholeFromItsText) {
    GameSession s = Played();
    s.Undo();
    GameSession back;
    back.Start(Board{}, 0, -1);
    ASSERT_EQ(back.RestoreHistory(s.HistoryText(), s.board(), 2, 7), "");
    EXPECT_EQ(back.board(), s.board());
    EXPECT_EQ(back.UndoCount(), 2u);
    EXPECT_EQ(back.Redo(), 12);
    EXPECT_EQ(back.board().at(12).hinted, 1);  // the hint mark comes back too
    for (int n = 0; n < 3; ++n) back.Undo();
    EXPECT_EQ(back.board(), Level());
}

// A history that is not this game's, or is damaged, is refused and the session stays as it is.
TEST(GameSession, AHistoryThatDoesNotFitTheSavedGameIsRefused) {
    const GameSession played = Played();
    const std::string text = played.HistoryText();
    Board otherLevel = Level().Enter(10, 7, false);  // a different board to stand on
    struct Case {
        const char* what;
        std::string text;
        Board saved;
        int32_t mode, level;
    };
    const Case cases[] = {
        {"another mode", text, played.board(), 3, 7},
        {"another level", text, played.board(), 2, 8},
        {"another board", text, otherLevel, 2, 7},
        {"cut short", text.substr(0, text.size() - 5), played.board(), 2, 7},
        {"position past the end", "undo 1 2 7 9" + text.substr(text.find(' ', 11)), played.board(),
         2, 7},
        {"not a record", "{\"blocks\":[]}", played.board(), 2, 7},
        {"empty", "", played.board(), 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession s;
        s.Start(c.saved, c.mode, c.level);
        EXPECT_NE(s.RestoreHistory(c.text, c.saved, c.mode, c.level), "");
        EXPECT_EQ(s.board(), c.saved);
        EXPECT_EQ(s.UndoCount(), 0u);
    }
}

}  // namespace
