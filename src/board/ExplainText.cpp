#include "board/ExplainText.h"

#include <algorithm>

using logic::Technique;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

const char* Kind(int house) {
    return house < 9 ? "row" : house < 18 ? "column" : "box";
}

// The number players see: rows and columns 1-9 from the top left, boxes 1-9 row by row.
int Number(int house) {
    return house % 9 + 1;
}

std::vector<int> DistinctDigits(const std::vector<logic::Candidate>& cs) {
    std::vector<int> out;
    for (const logic::Candidate& c : cs) out.push_back(c.digit);
    return out;
}

std::vector<int> DigitsOfCell(const logic::Step& s, int cell) {
    std::vector<int> out;
    for (const logic::Candidate& c : s.candidates)
        if (c.cell == cell) out.push_back(c.digit);
    return out;
}

bool Direct(Technique t) {
    return t == Technique::DirectPointing || t == Technique::DirectClaiming ||
           t == Technique::DirectHiddenPair || t == Technique::DirectHiddenTriple;
}

}  // namespace

std::vector<Explanation> ExplainText::Samples() {
    using logic::Candidate;
    std::vector<Explanation> out;
    for (Explanation::Kind k : {Explanation::Kind::WrongDigit, Explanation::Kind::WrongNote,
                                Explanation::Kind::Solved, Explanation::Kind::NoStep}) {
        Explanation e;
        e.kind = k;
        e.cell = 80;
        e.digit = 9;
        out.push_back(e);
    }
    const auto grid = logic::CandidateGrid::FromLine(std::string(81, '.'));
    const auto step = [&](Technique t) -> logic::Step& {
        Explanation e;
        e.kind = Explanation::Kind::Step;
        e.grid = *grid;
        e.step.technique = t;
        e.step.rating = logic::BaseRating(t);
        out.push_back(e);
        return out.back().step;
    };
    // Digits 8 and 9 of the cells 79 and 80 (row 9, columns 8 and 9), as a pattern.
    const std::vector<Candidate> pair = {{79, 8}, {79, 9}, {80, 8}, {80, 9}};
    const std::vector<Candidate> twoCellsLose = {{70, 8}, {70, 9}, {71, 8}};
    const std::vector<Candidate> single = {{80, 9}};
    for (Technique t : {Technique::FullHouse, Technique::HiddenSingle, Technique::NakedSingle,
                        Technique::BugPlusOne}) {
        logic::Step& s = step(t);
        s.houses = {26};
        s.cells = {80};
        s.candidates = s.placements = single;
    }
    for (Technique t : {Technique::DirectPointing, Technique::DirectClaiming, Technique::Pointing,
                        Technique::Claiming}) {
        logic::Step& s = step(t);
        s.houses = {26, 8};
        s.cells = {79, 80};
        s.candidates = {{79, 9}, {80, 9}};
        s.eliminations = {{72, 9}, {73, 9}};
        if (t == Technique::DirectPointing || t == Technique::DirectClaiming)
            s.placements = {{74, 9}};
    }
    const Technique subsets[] = {Technique::DirectHiddenPair, Technique::DirectHiddenTriple,
                                 Technique::NakedPair,        Technique::HiddenPair,
                                 Technique::NakedTriple,      Technique::HiddenTriple,
                                 Technique::NakedQuad,        Technique::HiddenQuad};
    for (Technique t : subsets) {
        const int size = t == Technique::NakedQuad || t == Technique::HiddenQuad ? 4
                         : t == Technique::DirectHiddenPair || t == Technique::NakedPair ||
                                 t == Technique::HiddenPair
                             ? 2
                             : 3;
        logic::Step& s = step(t);
        s.houses = {8};
        for (int c = 81 - size; c < 81; ++c) {
            s.cells.push_back(c);
            for (int d = 10 - size; d <= 9; ++d) s.candidates.push_back({c, d});
        }
        s.eliminations = twoCellsLose;
        if (t == Technique::DirectHiddenPair || t == Technique::DirectHiddenTriple)
            s.placements = {{72, 7}};
    }
    for (Technique t : {Technique::XWing, Technique::Swordfish, Technique::Jellyfish}) {
        const int size = t == Technique::XWing ? 2 : t == Technique::Swordfish ? 3 : 4;
        logic::Step& s = step(t);
        for (int side : {0, 9})
            for (int i = 0; i < size; ++i) s.houses.push_back(side + 8 - 2 * i);
        s.cells = {80};
        s.candidates = single;
        s.eliminations = {{71, 9}, {62, 9}};
    }
    for (Technique t :
         {Technique::Skyscraper, Technique::TwoStringKite, Technique::TurbotFish, Technique::XYWing,
          Technique::XYZWing, Technique::WWing, Technique::UniqueRectangle,
          Technique::AlignedPairExclusion, Technique::XChain, Technique::XYChain, Technique::AIC}) {
        logic::Step& s = step(t);
        s.cells = {79, 80, 70, 71};
        s.candidates = pair;
        s.links = {{{70, 8}, {79, 8}, true}, {{79, 8}, {79, 9}, false}, {{79, 9}, {80, 9}, true}};
        s.eliminations = t == Technique::UniqueRectangle || t == Technique::AlignedPairExclusion ||
                                 t == Technique::AIC
                             ? twoCellsLose
                             : std::vector<Candidate>{{61, 9}, {62, 9}};
        if (t == Technique::WWing) s.houses = {8};
        if (t == Technique::UniqueRectangle)
            for (int c : s.cells) out.back().grid.Restrict(c, logic::Bit(8) | logic::Bit(9));
    }
    for (bool wrap : {false, true}) {
        logic::Step& s = step(Technique::SimpleColouring);
        s.cells = {70, 71, 79, 80};
        s.candidates = {{70, 9}, {71, 9}, {79, 9}, {80, 9}};
        s.colours = {0, 1, 1, 0};
        s.eliminations = wrap ? std::vector<Candidate>{{71, 9}, {79, 9}}
                              : std::vector<Candidate>{{61, 9}, {62, 9}};
    }
    for (bool contradiction : {false, true}) {
        logic::Step& s = step(Technique::ForcingChain);
        s.cells = {80};
        s.candidates = single;
        if (contradiction)
            s.eliminations = single;
        else
            s.placements = {{62, 9}};
    }
    return out;
}

std::string ExplainText::Fill(std::string text, const Fields& fields) {
    for (const auto& [name, value] : fields) {
        const std::string field = "{" + name + "}";
        for (size_t at = text.find(field); at != std::string::npos;
             at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    }
    return text;
}

std::string ExplainText::List(std::vector<int> numbers) const {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += i + 1 == numbers.size() ? Text("explain_and") : ", ";
        out += std::to_string(numbers[i]);
    }
    return out;
}

std::string ExplainText::Cell(int cell) const {
    return Fill(Text(compact_ ? "explain_cell_compact" : "explain_cell"),
                {{"r", std::to_string(cell / 9 + 1)}, {"c", std::to_string(cell % 9 + 1)}});
}

std::string ExplainText::CandidateName(const logic::Candidate& c) const {
    return Fill(Text(compact_ ? "explain_candidate_compact" : "explain_candidate"),
                {{"digit", std::to_string(c.digit)}, {"cell", Cell(c.cell)}});
}

std::string ExplainText::FromTargets(const logic::Step& s) const {
    std::vector<int> cells;
    for (const logic::Candidate& e : s.eliminations)
        if (std::find(cells.begin(), cells.end(), e.cell) == cells.end()) cells.push_back(e.cell);
    if (cells.size() == 1) return Fill(Text("explain_from_cell"), {{"cell", Cell(cells[0])}});
    // Two cells by their full names make too long a sentence; by short names they fit.
    if (cells.size() == 2 && compact_)
        return Fill(Text("explain_from_two"),
                    {{"cell", Cell(cells[0])}, {"cell2", Cell(cells[1])}});
    return Text("explain_from_cells");
}

std::string ExplainText::House(int house, const std::string& form) const {
    return Fill(Text(std::string("explain_") + Kind(house) + form),
                {{"n", std::to_string(Number(house))}});
}

std::string ExplainText::Houses(const std::vector<int>& houses, const std::string& form) const {
    if (houses.empty()) return "";
    if (houses.size() == 1) return House(houses[0], form == "_at" ? "" : form);
    std::vector<int> numbers;
    for (int h : houses) numbers.push_back(Number(h));
    return Fill(Text(std::string("explain_") + Kind(houses[0]) + "s" + form),
                {{"list", List(numbers)}});
}

std::string ExplainText::Area(const Explanation& e) const {
    // Grouped by kind in the order the step names them: "box 4, row 5"; "rows 2 and 7,
    // columns 3 and 8".
    std::vector<std::vector<int>> groups;
    for (int h : e.step.houses) {
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [h](const std::vector<int>& g) { return Kind(g[0]) == Kind(h); });
        if (same == groups.end())
            groups.push_back({h});
        else
            same->push_back(h);
    }
    std::string out;
    for (const std::vector<int>& g : groups) {
        if (!out.empty()) out += ", ";
        out += Houses(g, "");
    }
    return out;
}

std::string ExplainText::Title(const Explanation& e) const {
    switch (e.kind) {
        case Explanation::Kind::Step:
            return Text("technique_" + e.Key());
        case Explanation::Kind::WrongDigit:
        case Explanation::Kind::WrongNote:
            return Text("explain_title_mistake");
        case Explanation::Kind::Solved:
            return Text("explain_title_solved");
        case Explanation::Kind::NoStep:
            break;
    }
    return Text("explain_title_none");
}

std::string ExplainText::Where(const Explanation& e) const {
    switch (e.kind) {
        case Explanation::Kind::WrongDigit:
            return Fill(Text("explain_wrong_digit"), {{"digit", std::to_string(e.digit)}});
        case Explanation::Kind::WrongNote:
            return Text("explain_wrong_note");
        case Explanation::Kind::Solved:
            return Text("explain_solved");
        case Explanation::Kind::NoStep:
            return Text("explain_none");
        case Explanation::Kind::Step:
            break;
    }
    if (!e.step.houses.empty()) return Fill(Text("explain_where"), {{"area", Area(e)}});
    return Text(e.step.cells.size() == 1 ? "explain_where_cell" : "explain_where_cells");
}

std::string ExplainText::Why(const Explanation& e) const {
    if (e.kind != Explanation::Kind::Step) return Where(e);
    std::string text = StepText(e);
    if (Direct(e.step.technique) && !e.step.placements.empty())
        text += " " + Fill(Text("explain_then_place"),
                           {{"digit", std::to_string(e.step.placements[0].digit)}});
    return text;
}

std::string ExplainText::StepText(const Explanation& e) const {
    const logic::Step& s = e.step;
    const auto house = [&s](size_t i) { return i < s.houses.size() ? s.houses[i] : 0; };
    const int placed = s.placements.empty() ? 0 : s.placements[0].digit;
    const int removed = s.eliminations.empty() ? 0 : s.eliminations[0].digit;
    const int pattern = s.candidates.empty() ? removed : s.candidates[0].digit;
    const std::string count = "explain_count_" + std::to_string(s.cells.size());
    // The cell a sentence is about: the one a digit goes in, else the first of the pattern
    // (a wing's pivot, the first of an aligned pair).
    const auto cellAt = [&s](size_t i) {
        if (i == 0 && !s.placements.empty()) return s.placements[0].cell;
        return i < s.cells.size() ? s.cells[i] : 0;
    };
    Fields f{{"digit", std::to_string(placed ? placed : pattern)},
             {"removed", List(DistinctDigits(s.eliminations))},
             {"cell", Cell(cellAt(0))},
             {"cell2", Cell(cellAt(1))},
             {"from_targets", FromTargets(s)}};
    std::string key;
    switch (s.technique) {
        case Technique::FullHouse:
            key = "explain_full_house";
            break;
        case Technique::HiddenSingle:
            key = "explain_hidden_single";
            break;
        case Technique::NakedSingle:
            key = "explain_naked_single";
            break;
        case Technique::DirectPointing:
        case Technique::DirectClaiming:
        case Technique::Pointing:
        case Technique::Claiming:
            key = "explain_locked";
            f[0].second = std::to_string(pattern);
            f.push_back({"of_house2", House(house(1), "_of")});
            break;
        case Technique::DirectHiddenPair:
        case Technique::DirectHiddenTriple:
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
        case Technique::HiddenQuad:
            key = "explain_hidden_subset";
            f.push_back({"digits", List(DistinctDigits(s.candidates))});
            f.push_back({"count", Text(count)});
            break;
        case Technique::NakedPair:
        case Technique::NakedTriple:
        case Technique::NakedQuad:
            key = "explain_naked_subset";
            f.push_back({"digits", List(DistinctDigits(s.candidates))});
            f.push_back({"count", Text(count)});
            break;
        case Technique::XWing:
        case Technique::Swordfish:
        case Technique::Jellyfish: {
            key = "explain_fish";
            const auto half = s.houses.begin() + static_cast<std::ptrdiff_t>(s.houses.size() / 2);
            const std::vector<int> bases(s.houses.begin(), half), covers(half, s.houses.end());
            f.push_back({"In_bases", Houses(bases, "_in")});
            f.push_back({"at_covers", Houses(covers, "_at")});
            f.push_back({"of_covers", Houses(covers, "_of")});
            break;
        }
        case Technique::Skyscraper:
        case Technique::TwoStringKite:
        case Technique::TurbotFish:
            key = "explain_single_chain";
            break;
        case Technique::SimpleColouring: {
            // A colour that meets itself in a house is false: all of its cells lose the digit.
            const bool wrap = std::all_of(
                s.eliminations.begin(), s.eliminations.end(), [&s](const logic::Candidate& x) {
                    return std::find(s.candidates.begin(), s.candidates.end(), x) !=
                           s.candidates.end();
                });
            key = wrap ? "explain_colouring_wrap" : "explain_colouring";
            break;
        }
        case Technique::XYWing:
            key = "explain_xy_wing";
            f[0].second = std::to_string(removed);
            break;
        case Technique::XYZWing:
            key = "explain_xyz_wing";
            f[0].second = std::to_string(removed);
            break;
        case Technique::WWing:
            key = "explain_w_wing";
            f[0].second = std::to_string(removed);
            f.push_back({"pair", List(DigitsOfCell(s, s.cells.empty() ? -1 : s.cells[0]))});
            f.push_back(
                {"link", std::to_string(s.candidates.empty() ? 0 : s.candidates.back().digit)});
            break;
        case Technique::UniqueRectangle: {
            key = "explain_unique_rectangle";
            // The pair is what all four corners share.
            std::vector<int> pair;
            for (int d = 1; d <= 9; ++d) {
                bool all = !s.cells.empty();
                for (int c : s.cells) all = all && e.grid.Has(c, d);
                if (all) pair.push_back(d);
            }
            f.push_back({"pair", List(pair)});
            break;
        }
        case Technique::BugPlusOne:
            key = "explain_bug";
            break;
        case Technique::AlignedPairExclusion:
            key = "explain_aligned_pair";
            break;
        case Technique::XChain:
            key = "explain_x_chain";
            break;
        case Technique::XYChain:
            key = "explain_xy_chain";
            f[0].second = std::to_string(removed);
            break;
        case Technique::AIC:
            key = "explain_aic";
            // The chain's two ends: a grouped node by its first cell.
            if (!s.links.empty()) {
                f.push_back({"start", CandidateName(s.links.front().from)});
                f.push_back({"end", CandidateName(s.links.back().to)});
            } else if (!s.candidates.empty()) {
                f.push_back({"start", CandidateName(s.candidates.front())});
                f.push_back({"end", CandidateName(s.candidates.back())});
            }
            break;
        case Technique::ForcingChain: {
            // One candidate that leads to a contradiction, or choices that all agree.
            const bool contradiction = s.placements.empty() && s.eliminations.size() == 1 &&
                                       s.candidates.size() == 1 &&
                                       s.candidates[0] == s.eliminations[0];
            key = contradiction ? "explain_contradiction" : "explain_forcing";
            if (contradiction) {
                f[0].second = std::to_string(removed);
                f[2].second = Cell(s.candidates[0].cell);
            }
            break;
        }
        default:  // a technique newer than its sentence: the plain reason
            key = "explain_generic";
            break;
    }
    f.push_back({"In_house", House(house(0), "_in")});
    f.push_back({"of_house", House(house(0), "_of")});
    return Fill(Text(key), f);
}
