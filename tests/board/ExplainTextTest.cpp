#include "board/ExplainText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "logic/Technique.h"
#include "menus/LocalizationManager.h"
#include "platform/FileResources.h"
#include "platform/Runtime.h"

namespace {

using logic::Technique;

// A step of technique t with every part a sentence may name: two houses (four for a fish),
// pattern cells with their candidates, a removal and, for the techniques that place, a digit.
Explanation Sample(Technique t) {
    Explanation e;
    e.kind = Explanation::Kind::Step;
    e.step.technique = t;
    const bool fish =
        t == Technique::XWing || t == Technique::Swordfish || t == Technique::Jellyfish;
    e.step.houses = fish ? std::vector<int>{4, 6, 10, 15} : std::vector<int>{18, 1};
    e.step.cells = {10, 11};
    e.step.candidates = {{10, 4}, {10, 9}, {11, 4}, {11, 9}};
    e.step.eliminations = {{13, 4}, {14, 9}};
    switch (t) {
        case Technique::FullHouse:
        case Technique::HiddenSingle:
        case Technique::NakedSingle:
        case Technique::DirectPointing:
        case Technique::DirectClaiming:
        case Technique::DirectHiddenPair:
        case Technique::DirectHiddenTriple:
        case Technique::BugPlusOne:
            e.step.placements = {{12, 7}};
            break;
        default:
            break;
    }
    return e;
}

// The words of a shipped localisation file; a key it lacks reads "MISSING key".
struct Language {
    FileResources files{std::filesystem::path(SUDOKU_SOURCE_RESOURCES)};
    Runtime rt{Services{.resources = &files}};
    LocalizationManager* table = nullptr;
    explicit Language(const std::string& code) {
        table = rt.scene().root().AddChild("localization")->Add<LocalizationManager>();
        table->LoadLocalizedText(LocalizationManager::FileForLanguage(code));
    }
    ExplainText Words(bool compact = false) const {
        return ExplainText(
            [this](const std::string& key) {
                const std::string text = table->GetLocalizedValue(key);
                return text == "Localized text not found" ? "MISSING " + key : text;
            },
            compact);
    }
};

TEST(ExplainText, EveryTechniqueAndMistakeHasItsWordsInEveryLanguage) {
    for (const char* language : {"en", "ru", "es"}) {
        const Language table(language);
        for (bool compact : {false, true}) {
            const ExplainText words = table.Words(compact);
            std::vector<Explanation> all = ExplainText::Samples();
            for (int t = 0; t < logic::kTechniqueCount; ++t)
                all.push_back(Sample(static_cast<Technique>(t)));
            for (const Explanation& e : all)
                for (const std::string& text : {words.Title(e), words.Where(e), words.Why(e)}) {
                    SCOPED_TRACE(std::string(language) + " " + e.Key());
                    EXPECT_FALSE(text.empty());
                    EXPECT_EQ(text.find("MISSING"), std::string::npos) << text;
                    EXPECT_EQ(text.find('{'), std::string::npos) << text;
                }
        }
    }
}

// Every technique and variant has its sample, so that the driver's check of the card sees
// every sentence the game can show.
TEST(ExplainText, TheSamplesCoverEveryTechnique) {
    std::vector<bool> seen(logic::kTechniqueCount);
    for (const Explanation& e : ExplainText::Samples())
        if (e.kind == Explanation::Kind::Step) seen[static_cast<size_t>(e.step.technique)] = true;
    for (int t = 0; t < logic::kTechniqueCount; ++t)
        EXPECT_TRUE(seen[static_cast<size_t>(t)]) << logic::Name(static_cast<Technique>(t));
}

// Sentences name their cells by row and column (or r4c7 in the short notation), and the
// removed digits agree with their verb however many they are.
TEST(ExplainText, CellsByRowAndColumnAndRemovalsOfAnyNumber) {
    const Language en("en"), ru("ru"), es("es");
    Explanation single = Sample(Technique::HiddenSingle);  // 7 placed in cell 12
    EXPECT_EQ(en.Words().Why(single),
              "In box 1, 7 can only go in the cell in row 2, column 4: the marked 7s rule out the "
              "others.");
    EXPECT_EQ(en.Words(true).Why(single),
              "In box 1, 7 can only go in the cell r2c4: the marked 7s rule out the others.");
    Explanation ur = Sample(Technique::UniqueRectangle);
    ur.grid = *logic::CandidateGrid::FromLine(std::string(81, '.'));
    for (int c : ur.step.cells) ur.grid.Restrict(c, logic::Bit(4) | logic::Bit(9));
    struct Case {
        const Language* language;
        std::vector<logic::Candidate> removed;
        std::string ending;
    };
    const Case cases[] = {
        {&en, {{13, 4}}, "so 4 must go from the cell in row 2, column 5."},
        {&en, {{13, 4}, {13, 9}}, "so 4 and 9 must go from the cell in row 2, column 5."},
        {&en, {{13, 4}, {14, 9}}, "so 4 and 9 must go from the cells marked in red."},
        {&ru, {{13, 4}, {13, 9}}, "поэтому 4 и 9 нужно убрать из клетки в строке 2, столбце 5."},
        {&es, {{13, 4}, {13, 9}}, "hay que quitar 4 y 9 de la casilla de la fila 2, columna 5."},
    };
    for (const Case& c : cases) {
        ur.step.eliminations = c.removed;
        const std::string why = c.language->Words().Why(ur);
        EXPECT_EQ(why.substr(why.size() - std::min(why.size(), c.ending.size())), c.ending) << why;
    }
    ur.step.eliminations = {{13, 4}, {14, 9}};
    const std::string shortNames = en.Words(true).Why(ur);
    EXPECT_NE(shortNames.find("from the cells r2c5 and r2c6."), std::string::npos) << shortNames;
}

TEST(ExplainText, HousesAndDigitsReadAsPlayersSayThem) {
    const Language en("en");
    const ExplainText words = en.Words();
    struct Case {
        Technique technique;
        std::string where, why;
    };
    const Case cases[] = {
        {Technique::Pointing, "Where to look: box 1, row 2.",
         "In box 1, 4 fits only in these cells of row 2, so 4 leaves the rest of row 2."},
        {Technique::NakedPair, "Where to look: box 1, row 2.",
         "These two cells of box 1 hold only 4 and 9, so 4 and 9 leave the rest of box 1."},
        {Technique::XWing, "Where to look: rows 5 and 7, columns 2 and 7.",
         "In rows 5 and 7, 4 fits only in columns 2 and 7, so 4 leaves the rest of columns 2 and "
         "7."},
        {Technique::DirectHiddenPair, "Where to look: box 1, row 2.",
         "In box 1, 4 and 9 fit only in these two cells, so the other candidates leave them. That "
         "leaves only one place for 7, and it goes there."},
    };
    for (const Case& c : cases) {
        const Explanation e = Sample(c.technique);
        EXPECT_EQ(words.Where(e), c.where);
        EXPECT_EQ(words.Why(e), c.why);
    }
    Explanation wrong;
    wrong.kind = Explanation::Kind::WrongDigit;
    wrong.digit = 7;
    EXPECT_EQ(words.Where(wrong), "This 7 is not right.");
}

}  // namespace
