#include "logic/LogicSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include "logic/Finders.h"

namespace logic {
namespace {

// One puzzle per rung: its simplest path needs that technique at its hardest step.
struct Example {
    Technique technique;
    int rating;
    const char* puzzle;
};
const Example kExamples[] = {
    {Technique::FullHouse, 10,  // one cell to fill in every row, column and box
     ".34678912672.95348198342.678.97614234268.37917139248.696.53728428741.63534528617."},
    {Technique::HiddenSingle, 12,
     "7...9.854.....61.7........6.14.7.6.5.79.8.......419....45.......6..4.......2....9"},
    {Technique::HiddenSingle, 15,
     "9..2..187.34.7..5.....6..3.3..1..7..1873265..5.2.9.3......4...16..58.9.34...1..75"},
    {Technique::DirectPointing, 17,
     ".39......5.........8.....9714..23...........6...1952...2..4.3.....5..7.1.583....9"},
    {Technique::DirectHiddenPair, 20,
     ".4.2...51...4......1..58....5...7..62.6...7.........183......6.5..6...4..2..4..79"},
    {Technique::NakedSingle, 23,
     "3..7..1.9...9..6...8.....3..9.547.......9..5..1...8.6...1......5..23...4..8.75.9."},
    {Technique::DirectHiddenTriple, 25,
     "...4.1.9.3....7..6......7.1...5...2.95.3.............4..5.9.1.36....3..913..8..4."},
    {Technique::Pointing, 26,
     "....9.7...1.....488..1....63..8.......6.2......943.1..4.....5...5.37.9....8......"},
    {Technique::Claiming, 28,
     "9........15...63....725.......6...23..3...4.8.8.9.41..5..1.......4.....2......534"},
    {Technique::NakedPair, 30,
     ".....6...39...1.6.6..4....5...7...1...72.4..3.53......18....2.....1...5.....384.."},
    {Technique::XWing, 32,
     "1..8....7....19...96....8....57...1463.5.2........3........8.......246.83......7."},
    {Technique::HiddenPair, 34,
     ".7...912..1.8...6........9....52.68...6...3.2.4...6...3.1..5......3.15..9........"},
    {Technique::NakedTriple, 36,
     ".7...3......7.58..12..........6..7...9.83...4.4...9.1.....6....2...4..5.......328"},
    {Technique::Swordfish, 38,
     "54...7.69...........6....5..23.754.......2..77..63......7.....48.2.1.....1....59."},
    {Technique::Skyscraper, 40,
     ".2.8.317.8......5.....9...34...192..13.7.48......6........8.9.....4..........1..7"},
    {Technique::TwoStringKite, 41,
     ".3.7...1..9.5.8...7.29.....6....1..9.............6..485..1...8......7..496...5..3"},
    {Technique::TurbotFish, 42,
     ".927....4..1.......8.....7..1....6.....2.69....5.8..2....1.53...579...8...93....."},
    {Technique::XYWing, 42,
     "..7...8...16..2..3...8...9.......329.62....81.....7....93.4.......9......857.6..."},
    {Technique::SimpleColouring, 43,
     "..54......4......69...7...5.....3.28.3..4...16.....4......5.1.31..73.8....8.2.7.."},
    {Technique::XYZWing, 44,
     ".5...7.....193..7....1..9.6........7...793..8..3.....2.18..54...3..2....96.38...."},
    {Technique::WWing, 44,
     "..1..4.3....3....72.3..51.......25..7.9......6...4.81.....5..6...7....9139.1..7.."},
    {Technique::UniqueRectangle, 46,
     ".1...3......1....6..2.56.4...8....2..2..9.7.4.954....1.7..1........8.5....132...."},
    {Technique::NakedQuad, 50,
     "72...6...53.1..6........3822....81.6..1.37..59.......3.1....2......4...8.6....9.."},
    {Technique::HiddenQuad, 54,
     "..74.98....4.1.36.........7..3....1...1.4..989586........7.34..........5......92."},
    {Technique::BugPlusOne, 56,
     "..9...835...28....5..6.....18.............123453.....86.....3547....96.....4....1"},
    {Technique::AlignedPairExclusion, 62,
     "6......372...35.....4.6.....6.94............347.8...5.5...1..86..3..2..........14"},
    {Technique::XChain, 67,
     ".........85.6.3..9...7..56..9.5.13..54..3......8....9..1.8...7..8....9......7..42"},
    {Technique::XYChain, 68,
     "..14..2.8............2819.....9.2.7.......4...7..1..6...35....16.2.3...44..8....7"},
    {Technique::AIC, 72,
     ".56....31...68.2...19..57.6..7....5..9....1......4..2..6.5..4...8.2.......4.6...."},
    {Technique::ForcingChain, 83,
     ".9274...5.5..9..8....5.6...2.....6...83......4..9....26.....8.4...82......9....2."},
};

// Every row, column and box holds the nine digits, and the givens are kept.
bool SolvedFrom(const CandidateGrid& end, const std::string& puzzle) {
    for (int h = 0; h < 27; ++h) {
        unsigned seen = 0;
        for (int c : Geometry::Cells()[static_cast<size_t>(h)]) seen |= 1u << end.Value(c);
        if (seen != 0x3FE) return false;
    }
    for (int c = 0; c < 81; ++c)
        if (puzzle[static_cast<size_t>(c)] != '.' &&
            end.Value(c) != puzzle[static_cast<size_t>(c)] - '0')
            return false;
    return true;
}

TEST(LogicSolver, GradesEachExampleByTheTechniqueItNeeds) {
    for (const Example& e : kExamples) {
        const auto grid = CandidateGrid::FromLine(e.puzzle);
        ASSERT_TRUE(grid) << e.puzzle;
        const Grade g = GradePuzzle(*grid);
        EXPECT_TRUE(g.solved) << Name(e.technique);
        EXPECT_EQ(g.hardest, e.technique) << Name(e.technique) << " got " << Name(g.hardest);
        EXPECT_EQ(g.rating, e.rating) << Name(e.technique);
        // Needed, not merely used: below that rating the ladder is stuck.
        const Grade below = GradePuzzle(*grid, {.maxRating = e.rating - 1});
        EXPECT_FALSE(below.solved) << Name(e.technique);
        EXPECT_TRUE(below.exceeded) << Name(e.technique);
        // Every step is sound: the path ends on a solution of the givens.
        CandidateGrid walk = *grid;
        while (const auto step = NextStep(walk)) Apply(walk, *step);
        EXPECT_TRUE(SolvedFrom(walk, e.puzzle)) << Name(e.technique);
    }
}

// Puzzles of the public-domain Sudoku Exchange puzzle bank with the ratings published beside
// them (Sukaku Explainer's): the explainer's ladder alone gives each the same grade.
TEST(LogicSolver, TheExplainerLadderAgreesWithPublishedRatings) {
    const Example published[] = {
        {Technique::BugPlusOne, 56,
         "650000020008107036020000000000700809000030000906008000000000010310504900070000064"},
        {Technique::AIC, 71,
         "590000007040010083008034900001402000069000820000109300004670200980040030700000016"},
        {Technique::AIC, 72,
         "850000031000070000000809000003000600970301052000020000100407006205000307000080000"},
        {Technique::AIC, 73,
         "300600005029700060000093040007000054006030700280000600060310000090005120500009006"},
        {Technique::ForcingChain, 83,
         "030000000106500700000300049400700010501000902070002008250003000007009604000000030"},
    };
    for (const Example& e : published) {
        const Grade g = GradePuzzle(*CandidateGrid::FromLine(e.puzzle), {.explainerOnly = true});
        EXPECT_TRUE(g.solved) << e.puzzle;
        EXPECT_EQ(g.rating, e.rating) << e.puzzle;
        EXPECT_EQ(g.hardest, e.technique) << e.puzzle << " got " << Name(g.hardest);
    }
}

TEST(LogicSolver, ADirectMoveCountsAsTheSingleItGivesAtOnce) {
    // Its one step beyond hidden singles is a pointing that leaves a hidden single at once:
    // 1.7 with the placement in the step, not the 2.6 of a pointing that only removes.
    const auto grid = *CandidateGrid::FromLine(
        ".39......5.........8.....9714..23...........6...1952...2..4.3.....5..7.1.583....9");
    CandidateGrid walk = grid;
    std::optional<Step> direct;
    while (const auto step = NextStep(walk)) {
        if (step->technique == Technique::DirectPointing && !direct) direct = step;
        Apply(walk, *step);
    }
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->rating, 17);
    EXPECT_EQ(direct->Key(), "direct_pointing");
    ASSERT_EQ(direct->placements.size(), 1u);
    EXPECT_FALSE(direct->eliminations.empty());
    ASSERT_EQ(direct->houses.size(), 2u);
    EXPECT_GE(direct->houses[0], 18);  // the box
    EXPECT_LT(direct->houses[1], 18);  // the line it points along
    // The placed digit is the one the pointing removed.
    EXPECT_EQ(direct->placements[0].digit, direct->eliminations[0].digit);
}

TEST(Finders, DirectClaimingLeavesASingleInAParallelLine) {
    // Row 1's 5 only in box 1 (r1c1, r1c2); the box's other 5 is r2c1, and row 2's other 5 is
    // r2c5: claiming takes r2c1's 5 and leaves row 2 one place for it. Digits are 1-9, cells
    // 0-80 below.
    auto g = *CandidateGrid::FromLine(std::string(81, '.'));
    for (int c = 2; c < 9; ++c) g.Eliminate(c, 5);         // row 1: cells 0 and 1
    for (int c : {10, 11, 18, 19, 20}) g.Eliminate(c, 5);  // box 1: and cell 9
    for (int c : {12, 14, 15, 16, 17}) g.Eliminate(c, 5);  // row 2: cells 9 and 13
    const auto step = FindLockedCandidates(g, false, true);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, Technique::DirectClaiming);
    EXPECT_EQ(step->rating, 19);
    EXPECT_EQ(step->houses, (std::vector<int>{0, 18}));
    EXPECT_EQ(step->eliminations, (std::vector<Candidate>{{9, 5}}));
    EXPECT_EQ(step->placements, (std::vector<Candidate>{{13, 5}}));
    // A claiming that leaves a single only in a crossing line is plain claiming (2.8).
    auto crossing = *CandidateGrid::FromLine(std::string(81, '.'));
    for (int c = 2; c < 9; ++c) crossing.Eliminate(c, 5);
    for (int c : {10, 11, 18, 19, 20}) crossing.Eliminate(c, 5);
    for (int r = 2; r < 9; ++r) crossing.Eliminate(r * 9, 5);  // column 1: cells 0 and 9
    EXPECT_FALSE(FindLockedCandidates(crossing, false, true));
    const auto plain = FindLockedCandidates(crossing, false, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->technique, Technique::Claiming);
}

TEST(Finders, JellyfishOverFourRowsAndFourColumns) {
    // 7 only in columns 1-4 of rows 1-4: the rest of those columns loses it.
    auto g = *CandidateGrid::FromLine(std::string(81, '.'));
    for (int r = 0; r < 4; ++r)
        for (int c = 4; c < 9; ++c) g.Eliminate(r * 9 + c, 7);
    const auto step = FindFish(g, 4);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->technique, Technique::Jellyfish);
    EXPECT_EQ(step->rating, 52);
    EXPECT_EQ(step->houses, (std::vector<int>{0, 1, 2, 3, 9, 10, 11, 12}));
    EXPECT_EQ(step->eliminations.size(), 5u * 4u);
    for (const Candidate& e : step->eliminations) {
        EXPECT_EQ(e.digit, 7);
        EXPECT_GE(e.cell / 9, 4);
        EXPECT_LT(e.cell % 9, 4);
    }
}

TEST(Finders, UniqueRectangleTypes) {
    // The rectangle r1c1, r1c4, r2c1, r2c4 (two boxes) on 1 and 2; the other cells keep
    // every candidate.
    struct Case {
        const char* type;
        std::array<uint16_t, 4> masks;  // of cells 0, 3, 9, 12
        int rating;
        std::vector<Candidate> removed;
    };
    const uint16_t ab = Bit(1) | Bit(2);
    const Case cases[] = {
        {"1: three cells of the pair alone",
         {ab, ab, ab, uint16_t(ab | Bit(5))},
         45,
         {{12, 1}, {12, 2}}},
        {"2: one extra digit on both roof cells",
         {ab, ab, uint16_t(ab | Bit(5)), uint16_t(ab | Bit(5))},
         45,
         {{10, 5}, {11, 5}, {13, 5}, {14, 5}, {15, 5}, {16, 5}, {17, 5}}},
        {"4: the roof holds all of row 2's 1s",
         {ab, ab, uint16_t(ab | Bit(5)), uint16_t(ab | Bit(6))},
         45,
         {{9, 2}, {12, 2}}},
    };
    for (const Case& c : cases) {
        auto g = *CandidateGrid::FromLine(std::string(81, '.'));
        const int cells[4] = {0, 3, 9, 12};
        for (int i = 0; i < 4; ++i) g.Restrict(cells[i], c.masks[static_cast<size_t>(i)]);
        if (c.type[0] == '4')
            for (int col = 0; col < 9; ++col)
                if (col != 0 && col != 3) g.Eliminate(9 + col, 1);
        const auto step = FindUniqueRectangle(g);
        ASSERT_TRUE(step) << c.type;
        EXPECT_EQ(step->technique, Technique::UniqueRectangle) << c.type;
        EXPECT_EQ(step->rating, c.rating) << c.type;
        EXPECT_EQ(step->eliminations, c.removed) << c.type;
    }
}

TEST(LogicSolver, StepsNameTheirHouseCellsAndCandidates) {
    const auto grid = *CandidateGrid::FromLine(kExamples[1].puzzle);  // hidden single in a box
    const auto step = NextStep(grid);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Key(), "hidden_single");
    EXPECT_EQ(step->rating, 12);
    ASSERT_EQ(step->houses.size(), 1u);
    ASSERT_EQ(step->placements.size(), 1u);
    const Candidate p = step->placements[0];
    EXPECT_EQ(step->cells, std::vector<int>{p.cell});
    // The only place of that digit in that box.
    const uint16_t pos = grid.Positions(step->houses[0], p.digit);
    EXPECT_EQ(std::popcount(static_cast<unsigned>(pos)), 1);
    EXPECT_EQ(Geometry::Cells()[static_cast<size_t>(step->houses[0])]
                               [static_cast<size_t>(std::countr_zero(static_cast<unsigned>(pos)))],
              p.cell);
}

// Whether the link holds on the grid: a strong link's two candidates cannot both be false (the
// two digits of a bivalue cell, or a digit's only two places in a house), a weak link's cannot
// both be true (two digits of one cell, or one digit in two cells that see each other).
bool Holds(const CandidateGrid& g, const Link& l) {
    if (l.from.cell == l.to.cell)
        return l.from.digit != l.to.digit &&
               (!l.strong || std::popcount(g.Candidates(l.from.cell)) == 2);
    if (l.from.digit != l.to.digit || !Geometry::Sees(l.from.cell, l.to.cell)) return false;
    if (!l.strong) return true;
    for (int h : Geometry::HousesOf()[static_cast<size_t>(l.from.cell)]) {
        const auto& cells = Geometry::Cells()[static_cast<size_t>(h)];
        const bool both = std::find(cells.begin(), cells.end(), l.to.cell) != cells.end();
        if (both && std::popcount(g.Positions(h, l.from.digit)) == 2) return true;
    }
    return false;
}

TEST(LogicSolver, ChainsCarryTheirLinksInOrderAndColouringItsTwoColours) {
    for (const Example& e : kExamples) {
        const bool chain = e.technique == Technique::Skyscraper ||
                           e.technique == Technique::TwoStringKite ||
                           e.technique == Technique::TurbotFish ||
                           e.technique == Technique::WWing || e.technique == Technique::XChain ||
                           e.technique == Technique::XYChain || e.technique == Technique::AIC;
        if (!chain && e.technique != Technique::SimpleColouring) continue;
        SCOPED_TRACE(Name(e.technique));
        CandidateGrid walk = *CandidateGrid::FromLine(e.puzzle);
        std::optional<Step> step;
        while ((step = NextStep(walk)) && step->technique != e.technique) Apply(walk, *step);
        ASSERT_TRUE(step);
        ASSERT_FALSE(step->links.empty());
        for (size_t i = 0; i < step->links.size(); ++i) {
            const Link& l = step->links[i];
            // The AIC example runs through grouped nodes, joined at their first cell.
            EXPECT_TRUE(e.technique == Technique::AIC || Holds(walk, l)) << i;
            if (!chain) continue;
            // Strong, weak, strong, ... strong: from the false start to the true end.
            EXPECT_EQ(l.strong, i % 2 == 0) << i;
            if (i > 0) {
                EXPECT_EQ(l.from, step->links[i - 1].to) << i;
            }
        }
        if (chain) {
            EXPECT_EQ(step->links.size() % 2, 1u);
            continue;
        }
        // Colouring: a colour for each candidate, both used, every pair joining the two.
        ASSERT_EQ(step->colours.size(), step->candidates.size());
        const auto colourOf = [&](const Candidate& c) {
            const auto at = std::find(step->candidates.begin(), step->candidates.end(), c);
            return at == step->candidates.end()
                       ? -1
                       : step->colours[static_cast<size_t>(at - step->candidates.begin())];
        };
        for (const Link& l : step->links) {
            EXPECT_GE(colourOf(l.from), 0);
            EXPECT_EQ(colourOf(l.from) + colourOf(l.to), 1);
        }
        EXPECT_EQ(step->links.size() + 1, step->candidates.size());  // a tree over them
    }
}

TEST(LogicSolver, NothingOnASolvedOrBrokenBoard) {
    const auto solved = *CandidateGrid::FromLine(
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    EXPECT_FALSE(NextStep(solved));
    EXPECT_TRUE(GradePuzzle(solved).solved);
    auto broken = *CandidateGrid::FromLine(std::string(81, '.'));
    broken.Restrict(0, 0);
    EXPECT_FALSE(NextStep(broken));
    EXPECT_TRUE(GradePuzzle(broken).broken);
}

TEST(LogicSolver, TheExplainerLadderRatesTheOthersAsChains) {
    // A skyscraper puzzle: 4.0 on the full ladder; without the skyscraper family the same
    // puzzle needs a longer chain or a uniqueness move.
    const auto grid = *CandidateGrid::FromLine(
        ".3.7...1..9.5.8...7.29.....6....1..9.............6..485..1...8......7..496...5..3");
    EXPECT_EQ(GradePuzzle(grid).hardest, Technique::TwoStringKite);
    const Grade se = GradePuzzle(grid, {.explainerOnly = true});
    EXPECT_TRUE(se.solved);
    EXPECT_TRUE(InExplainerLadder(se.hardest));
    EXPECT_GT(se.rating, 41);
}

TEST(Technique, KeysAreUniqueAndReadBack) {
    for (int i = 0; i < kTechniqueCount; ++i) {
        const auto t = static_cast<Technique>(i);
        EXPECT_EQ(TechniqueFromKey(Key(t)), t) << Key(t);
    }
    EXPECT_FALSE(TechniqueFromKey("guess"));
}

TEST(Technique, ChainLengthFollowsThePublishedThresholds) {
    const int nodes[] = {4, 5, 6, 7, 8, 9, 12, 13, 16, 17, 24, 25};
    const int added[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
    for (size_t i = 0; i < std::size(nodes); ++i)
        EXPECT_EQ(ChainLengthTenths(nodes[i]), added[i]) << nodes[i];
}

}  // namespace
}  // namespace logic
