// One logical step: what a player can deduce next, with everything needed to show it (the
// houses to look at, the cells and candidates of the pattern) and what it changes (digits
// placed, candidates removed).
#pragma once

#include <string_view>
#include <vector>

#include "logic/Technique.h"

namespace logic {

struct Candidate {
    int cell = 0;   // 0-80, row by row
    int digit = 0;  // 1-9
    friend bool operator==(const Candidate&, const Candidate&) = default;
};

// Two candidates a chain joins: strong, one of them is true; weak, not both are.
struct Link {
    Candidate from, to;
    bool strong = true;
    friend bool operator==(const Link&, const Link&) = default;
};

struct Step {
    Technique technique = Technique::FullHouse;
    int rating = 0;                       // tenths on the scale of Technique.h, for this step
    std::vector<int> houses;              // 0-8 rows, 9-17 columns, 18-26 boxes
    std::vector<int> cells;               // the cells of the pattern
    std::vector<Candidate> candidates;    // the pattern's candidates; a chain's nodes in order
    std::vector<Candidate> placements;    // digits the step places
    std::vector<Candidate> eliminations;  // candidates the step removes
    // A chain's links in order (a grouped node is joined at its first cell); for colouring,
    // the conjugate pairs that spread the colours.
    std::vector<Link> links;
    std::vector<int> colours;  // colouring: 0 or 1 for each of `candidates`

    std::string_view Key() const { return logic::Key(technique); }
    std::string_view Name() const { return logic::Name(technique); }
};

}  // namespace logic
