#include "app/SceneTexts.h"

#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/Scene.h"

namespace {

// Every character is half the font size wide; lines are the font size tall.
TextLayout HalfWidth(const std::string& text, int px, bool, int wrap) {
    TextLayout t;
    int line = 0;
    size_t word = 0, start = 0;
    t.lines = 1;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') continue;
        word = i - start;
        const int w = static_cast<int>(word) * px / 2;
        if (w > wrap) t.brokenWord = true;
        const int joined = line == 0 ? w : line + px / 2 + w;
        if (line > 0 && joined > wrap) {
            ++t.lines;
            line = w;
        } else {
            line = joined;
        }
        t.width = std::max(t.width, line);
        start = i + 1;
    }
    t.height = t.lines * px;
    return t;
}

struct Rig {
    Runtime rt{Services{}};
    Rig() { rt.scene().SetScreenSize({750, 1334}); }
    Label* Text(Element* parent, const std::string& name, const std::string& text, Vec2 size,
                float px) {
        Element* e = parent->AddChild(name);
        e->anchorMin = e->anchorMax = {0.5f, 0.5f};
        e->sizeDelta = size;
        auto* l = e->Add<Label>();
        l->text = text;
        l->fontSize = px;
        return l;
    }
};

bool Table(const std::string& t) {
    return t == "Resume" || t == "Step" || t == "Hard level" || t == "Settings";
}

TEST(SceneTexts, ReportsForeignTextsBrokenWordsOverflowsAndSmallCaptions) {
    Rig r;
    Element& root = r.rt.scene().root();
    r.Text(&root, "ok", "Resume", {300, 40}, 30);
    r.Text(&root, "counter", "Step 3 / 8", {300, 40}, 30);  // a table text with numbers
    r.Text(&root, "time", "01 : 15", {300, 40}, 30);        // a time
    r.Text(&root, "link", "https://sudoku.example/ofl.php?mode=3&level=12", {3000, 40}, 30);
    r.Text(&root, "english", "Press back again", {600, 40}, 30);  // not from the table
    r.Text(&root, "broken", "Settings", {100, 80}, 30);           // 120 px wide in 100
    r.Text(&root, "tall", "Hard level", {100, 40}, 30);           // two lines of 30 in 40
    r.Text(&root, "hidden", "Press back again", {600, 40}, 30)->element()->SetActive(false);
    Element* row = root.AddChild("row");
    for (const char* name : {"a", "b"}) {
        Element* b = row->AddChild(name);
        b->anchorMin = b->anchorMax = {0.5f, 0.5f};
        b->sizeDelta = {400, 60};
        b->Add<Button>();
        r.Text(b, std::string(name) + "Text", "Resume", {400, 60}, name[0] == 'a' ? 30 : 20);
    }
    int checked = 0;
    const auto problems = FindTextProblems(r.rt.scene(), HalfWidth, Table, &checked);
    std::vector<std::string> got;
    for (const auto& p : problems)
        got.push_back(p.what.substr(0, p.what.find(' ', 5)) + " " + p.path);
    EXPECT_EQ(got, (std::vector<std::string>{"not localised english", "word broken broken",
                                             "overflows broken", "overflows tall",
                                             "smaller row/b/bText"}));
    EXPECT_EQ(checked, 9);
}

// Glyphs that ink the middle half of each line's height, the whole width.
TextLayout InkedHalfWidth(const std::string& text, int px, bool bold, int wrap) {
    TextLayout t = HalfWidth(text, px, bold, wrap);
    t.boxWidth = t.width;
    t.boxHeight = t.height;
    t.inkY = px / 4;
    t.inkWidth = t.width;
    t.inkHeight = t.height - px / 2;
    return t;
}

TEST(SceneTexts, ReportsTextsWhoseGlyphsMeetNotTheirBoxes) {
    Rig r;
    Element& root = r.rt.scene().root();
    // Notes of 40 px in boxes of 40: the glyphs take the middle 20 px of each box.
    auto note = [&](const char* name, Vec2 at) {
        r.Text(&root, name, "7", {40, 40}, 40)->element()->anchoredPosition = at;
    };
    note("apart", {0, 0});
    note("boxesMeet", {0, -30});   // the boxes 10 px into each other, the glyphs 10 px apart
    note("glyphsMeet", {0, -45});  // its glyph 5 px into the one above
    note("beside", {20, -130});
    note("besideToo", {41, -130});  // 1 px apart
    std::vector<std::string> got;
    for (const auto& p : FindTextProblems(r.rt.scene(), InkedHalfWidth, Table))
        if (p.what == "overlap") got.push_back(p.path + " " + p.other);
    EXPECT_EQ(got, (std::vector<std::string>{"boxesMeet glyphsMeet"}));
}

TEST(SceneTexts, NumbersAndLinksNeedNoTable) {
    for (const char* t : {"01 : 02 : 05", "+00 : 20", "-00 : 00", "(1/10)", "7",
                          "https://x.example/a", "x.example/ofl.php?mode=1&level=2"})
        EXPECT_TRUE(IsNumberOrLink(t)) << t;
    for (const char* t : {"Step 3", "Link copied", "Choose a mode. / Next", "and/or"})
        EXPECT_FALSE(IsNumberOrLink(t)) << t;
    EXPECT_EQ(WithoutNumbers("Training (1/10)"), "Training");
    EXPECT_EQ(WithoutNumbers("Step 3 / 8"), "Step");
    EXPECT_EQ(WithoutNumbersAround("Training levels: 1/10"), "Training levels");
    EXPECT_EQ(WithoutNumbersAround("(2) of 3 / 8"), "of");
    EXPECT_EQ(WithoutNumbersAround("01 : 02"), "");
}

}  // namespace
