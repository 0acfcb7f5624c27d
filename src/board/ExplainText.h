// The words of the explain control, in the player's language: the title of what is shown (the
// technique's name), the first stage's sentence (where to look, nothing given away) and the
// second stage's (what the cells hold and what that places or removes). The sentences are
// templates of the localisation table with fields in braces, {digit}, {In_house}, ..., which
// this fills from the step; the rows, columns and boxes come in the forms each language needs
// (a sentence's start "In box 5", "of box 5", and the plain name).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/Explanation.h"

class ExplainText {
  public:
    using Lookup = std::function<std::string(const std::string& key)>;
    // compact: cells named "r4c7" rather than "in row 4, column 7".
    explicit ExplainText(Lookup lookup, bool compact = false)
        : lookup_(std::move(lookup)), compact_(compact) {}

    std::string Title(const Explanation& e) const;
    std::string Where(const Explanation& e) const;  // stage one; for a mistake, the mistake
    std::string Why(const Explanation& e) const;    // stage two

    // One explanation of every kind and technique (and each variant of a sentence), with the
    // longest fields its sentence can have: two cells in row 9 and column 9, the most houses
    // a fish names, two cells that lose candidates. For checking that every text fits.
    static std::vector<Explanation> Samples();

    // Exposed for tests: "{a} and {b}" with the fields replaced; a field with no value stays.
    static std::string Fill(std::string text,
                            const std::vector<std::pair<std::string, std::string>>& fields);

  private:
    std::string Text(const std::string& key) const { return lookup_(key); }
    // A house 0-26 in the form "" (its name), "_in" or "_of".
    std::string House(int house, const std::string& form) const;
    // Houses of one kind (rows or columns) together, in the form "", "_in", "_at" or "_of".
    std::string Houses(const std::vector<int>& houses, const std::string& form) const;
    std::string List(std::vector<int> numbers) const;  // "2, 5 and 7", without repeats
    // A cell by its row and column, in the form that follows the word "cell" in a sentence.
    std::string Cell(int cell) const;
    std::string CandidateName(const logic::Candidate& c) const;  // "8 in the cell ..."
    // Where removed candidates go from: one cell by name (two by short names), more as the
    // marked ones.
    std::string FromTargets(const logic::Step& s) const;
    std::string Area(const Explanation& e) const;  // stage one's houses, by kind
    std::string StepText(const Explanation& e) const;

    Lookup lookup_;
    bool compact_ = false;
};
