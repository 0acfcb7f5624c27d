#include "themes/ThemeManager.h"

#include <gtest/gtest.h>

#include "menus/MenuTestRig.h"

namespace {

// The notice names where the switch is (the built-in English text without a table).
constexpr const char* kNotice =
    "Day/Night mode picks the colours from the light. To choose a scheme yourself, turn it off "
    "in Menu\u00a0\u203a\u00a0Settings.";

struct Rig : MenuRig {
    explicit Rig(int storedScheme = -1) {
        store.SetString("tutorial", "finished");
        if (storedScheme >= 0) store.SetInt("SelectedTheme", storedScheme);
        Build();
    }
    void Start() {
        Frame();
        product.Take();
    }
    // The next-scheme button `n` times; the schemes chosen, one per press.
    std::vector<int> Presses(int n) {
        std::vector<int> chosen;
        for (int i = 0; i < n; ++i) {
            themes->buttonswitch();
            chosen.push_back(SchemeOn());
        }
        return chosen;
    }
};

TEST(ThemeManager, FreshInstallStartsOnSchemeZero) {
    Rig rig;
    rig.schemeToggles[0]->SetIsOnWithoutNotify(false);
    rig.schemeToggles[2]->SetIsOnWithoutNotify(true);  // whatever the scene had on
    rig.Start();
    EXPECT_EQ(rig.SchemeOn(), 0);
    EXPECT_EQ(&rig.themes->CurrentTheme(), &rig.themes->themes[0]);
    EXPECT_EQ(rig.themes->click, 0);
    EXPECT_EQ(rig.Presses(1), std::vector<int>{1});
}

TEST(ThemeManager, StartReappliesTheStoredScheme) {
    Rig rig(2);
    rig.Start();
    EXPECT_EQ(rig.SchemeOn(), 2);
    EXPECT_EQ(rig.themes->click, 2);
    // Every swatch shows its scheme's light colour.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rig.schemeToggles[i]->element()->Get<Image>()->color,
                  rig.themes->themes[i].lightColor);
}

TEST(ThemeManager, ButtonCyclesThroughTheSchemes) {
    struct Case {
        int stored;
        std::vector<int> chosen;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 0, 1}},
        {1, {2, 3, 0, 1}},
        {3, {0, 1, 2, 3, 0}},  // a stored 3 puts the button before scheme 0
    };
    for (const Case& c : cases) {
        Rig rig(c.stored);
        rig.Start();
        EXPECT_EQ(rig.Presses(static_cast<int>(c.chosen.size())), c.chosen) << c.stored;
        EXPECT_EQ(rig.store.GetInt("SelectedTheme", -1), c.chosen.back());
    }
}

TEST(ThemeManager, ButtonDoesNotFollowOtherChoices) {
    Rig rig(1);
    rig.Start();
    rig.themes->SwitchThem(3);            // day/night mode
    rig.schemeToggles[0]->SetIsOn(true);  // the player's toggle
    EXPECT_EQ(rig.store.GetInt("SelectedTheme", -1), 0);
    EXPECT_EQ(rig.Presses(1), std::vector<int>{2});
}

TEST(ThemeManager, DayNightModeWarnsEveryThirdPress) {
    Rig rig;
    rig.Start();
    rig.menu->dayOrNightToggle->SetIsOn(true);
    std::vector<size_t> toastsAfter;
    for (int i = 0; i < 6; ++i) {
        rig.themes->buttonswitch();
        toastsAfter.push_back(rig.toast.shown.size());
    }
    EXPECT_EQ(toastsAfter, (std::vector<size_t>{0, 0, 1, 1, 1, 2}));
    EXPECT_EQ(rig.toast.shown[0].text, kNotice);
    EXPECT_EQ(rig.SchemeOn(), 2);  // the press still switches

    rig.menu->dayOrNightToggle->SetIsOn(false);
    rig.Presses(10);
    EXPECT_EQ(rig.toast.shown.size(), 2u);
}

TEST(ThemeManager, ButtonReportsTheTimeSpentInSchemes) {
    Rig rig;
    rig.Start();
    rig.store.SetInt("GameMode", 1);
    rig.store.SetFloat("GameTime", 100);
    rig.themes->buttonswitch();  // no earlier change: the whole game time
    rig.store.SetFloat("GameTime", 130);
    rig.themes->buttonswitch();
    EXPECT_EQ(rig.product.Take(), (std::vector<std::string>{"Used_Day {time=100,level=easy}",
                                                            "Used_Flux {time=30,level=easy}"}));
    EXPECT_EQ(rig.store.GetFloat("ThemeTimeDelta"), 130);
}

TEST(ThemeManager, SwitchThemSendsNoReport) {
    Rig rig;
    rig.Start();
    rig.themes->SwitchThem(2);
    EXPECT_EQ(rig.SchemeOn(), 2);
    EXPECT_TRUE(rig.product.Take().empty());
    EXPECT_FALSE(rig.store.HasKey("ThemeTimeDelta"));
}

// An index without a scheme is reported as "empty" and leaves the choice as it was.
TEST(ThemeManager, UnknownSchemeIndexChangesNothing) {
    Rig rig(1);
    rig.Start();
    rig.store.SetFloat("GameTime", 5);
    for (int index : {-1, 4, 99}) {
        rig.themes->changethems(index);
        EXPECT_EQ(rig.SchemeOn(), 1);
        EXPECT_EQ(rig.store.GetInt("SelectedTheme", -1), 1);
    }
    EXPECT_EQ(rig.Count(rig.product.Take(), "empty {time=5,level=training}"), 1);
}

TEST(ThemeManager, StoredSchemeWithoutAToggleFallsBack) {
    Rig rig(9);
    rig.Start();
    EXPECT_EQ(rig.SchemeOn(), 0);
    EXPECT_EQ(&rig.themes->CurrentTheme(), &rig.themes->themes[0]);
    EXPECT_EQ(rig.Presses(2), (std::vector<int>{1, 2}));
}

TEST(ThemeManager, NoToggleOnMeansSchemeZero) {
    Rig rig;
    rig.Start();
    rig.schemeToggles[0]->SetIsOnWithoutNotify(false);
    EXPECT_EQ(rig.themes->SelectedToggle(), 0);
    EXPECT_EQ(&rig.themes->CurrentTheme(), &rig.themes->themes[0]);
}

TEST(ThemeManager, NotesButtonLook) {
    Rig rig;
    Element& root = rig.rt->scene().root();
    rig.themes->Icons1 = root.AddChild("Icons1")->Add<Image>();
    rig.themes->pencilactive = root.AddChild("pencilactive")->Add<Label>();
    rig.themes->pencilactiveimage = root.AddChild("pencilactiveimage")->Add<Image>();
    rig.Start();
    const Theme& s = rig.themes->themes[0];

    rig.themes->pencilclick();
    EXPECT_TRUE(rig.themes->checkPencil);
    EXPECT_EQ(rig.themes->pencilactiveimage->sprite, s.pencilactiveimage);
    EXPECT_EQ(rig.themes->pencilactive->color, s.advancedNumCol);

    rig.themes->pencilclick();
    EXPECT_FALSE(rig.themes->checkPencil);
    EXPECT_EQ(rig.themes->Icons1->sprite, s.icon1);
    EXPECT_EQ(rig.themes->pencilactive->color, s.Textcol);
    EXPECT_EQ(rig.product.Take(), std::vector<std::string>{"Used_Pencil {level=training}"});
}

TEST(ThemeManager, ChoosingASchemeRestylesTheScreens) {
    Rig rig;
    Element& root = rig.rt->scene().root();
    auto* name = root.AddChild("ThemName")->Add<Label>();
    auto* background = root.AddChild("bg")->Add<Image>();
    rig.themes->ThemName = {name, nullptr};
    rig.themes->BackgroundElements = {background, nullptr};
    rig.Start();
    EXPECT_EQ(name->text, "Zero");
    EXPECT_EQ(background->color, rig.themes->themes[0].Bacground);

    rig.schemeToggles[3]->SetIsOn(true);  // the player's toggle
    EXPECT_EQ(name->text, "Three");
    EXPECT_EQ(background->color, rig.themes->themes[3].Bacground);
    EXPECT_EQ(rig.store.GetInt("SelectedTheme", -1), 3);

    rig.themes->themes[3].themtxt = "no_such_key";
    rig.themes->UpdateTheme();
    EXPECT_EQ(name->text, "Localized text not found");
}

// Every target of the restyling pass, with the steps where one target is set twice.
TEST(ThemeManager, UpdateThemeStylesEveryTarget) {
    Rig rig(1);
    Element& root = rig.rt->scene().root();
    ThemeManager& t = *rig.themes;
    auto image = [&](const char* n) { return root.AddChild(n)->Add<Image>(); };
    auto label = [&](const char* n) { return root.AddChild(n)->Add<Label>(); };
    Image* light = image("light");
    Image* dark = image("dark");
    Label* text = label("text");
    Label* both = label("both");  // in Text and in AdvencadText: the later step wins
    t.lightColorElements = {light};
    t.DarkColorElements = {dark};
    t.Text = {text, both};
    t.AdvencadText = {both};
    Element* btn = root.AddChild("btn");
    btn->Add<Image>();
    t.btnmenus = {btn->Add<Button>()};
    Outline* low = root.AddChild("low")->Add<Outline>();
    Outline* board = root.AddChild("board")->Add<Outline>();
    t.lowoutline = {low};
    t.outlinesudoku = {board};
    Image* x = image("x");
    Image* eq = image("eq");
    t.iconx = {x};
    t.iconrovno = {eq};
    t.Icons1 = image("Icons1");
    t.Icons2 = image("Icons2");
    t.Icons3 = image("Icons3");
    t.Icons4 = image("Icons4");
    t.Pause = image("Pause");
    t.menuicon1 = image("menuicon1");
    t.menuicon8 = image("menuicon8");
    t.menuicon9 = image("menuicon9");
    t.finishicon = image("finishicon");
    t.done1 = image("done1");
    t.done2 = image("done2");
    t.done4 = image("done4");
    t.done5 = image("done5");
    Element* input = root.AddChild("inputField");
    input->Add<Image>();
    input->Add<Outline>();
    t.inputField = input->Add<TextInput>();
    Element* copy = root.AddChild("copy");
    copy->Add<Image>();
    t.copy = copy->Add<Button>();
    t.donetxt = label("donetxt");
    t.donetxt2 = label("donetxt2");
    t.txtadd = label("txtadd");
    t.pencilactive = label("pencilactive");
    t.pencilactiveimage = image("pencilactiveimage");
    rig.Start();
    const Theme& s = t.themes[1];

    EXPECT_EQ(light->color, s.lightColor);
    EXPECT_EQ(dark->color, s.darkColor);
    EXPECT_EQ(text->color, s.Textcol);
    EXPECT_EQ(both->color, s.advancedNumCol);
    EXPECT_EQ(btn->Get<Image>()->color, s.advancedNumCol);
    EXPECT_EQ(low->effectColor, s.lightColor);
    EXPECT_EQ(board->effectColor, s.darkColor);
    EXPECT_EQ(x->sprite, s.xicon);
    EXPECT_EQ(eq->sprite, s.rovnoicon);
    EXPECT_EQ(t.Icons2->sprite, s.icon2);
    EXPECT_EQ(t.Icons3->sprite, s.icon3);
    EXPECT_EQ(t.Icons4->sprite, s.icon4);
    EXPECT_EQ(t.Pause->sprite, s.Pause);
    EXPECT_EQ(t.menuicon1->sprite, s.MainMenu1);
    EXPECT_EQ(t.menuicon8->sprite, s.MainMenu8);
    EXPECT_EQ(t.menuicon9->sprite, s.MainMenu8);
    EXPECT_EQ(t.finishicon->sprite, s.MainMenu1);
    EXPECT_EQ(t.done1->sprite, s.sdone1);
    EXPECT_EQ(t.done2->sprite, s.sdone2);
    EXPECT_EQ(t.done4->sprite, s.sdone1);
    EXPECT_EQ(t.done5->sprite, s.sdone2);
    EXPECT_EQ(input->Get<Image>()->color, s.Bacground);
    EXPECT_EQ(input->Get<Outline>()->effectColor, s.advancedNumCol);
    EXPECT_EQ(copy->Get<Image>()->color, s.advancedNumCol);
    EXPECT_EQ(t.donetxt->color, s.sdonetxt);
    EXPECT_EQ(t.donetxt2->color, s.sdonetxt);
    EXPECT_EQ(t.txtadd->color, s.addtxt);
    // Notes button idle: the idle icon and the plain text colour.
    EXPECT_EQ(t.Icons1->sprite, s.icon1);
    EXPECT_EQ(t.pencilactive->color, s.Textcol);

    // Active look: the pass keeps it, and Icons1 still shows icon1.
    t.checkPencil = true;
    t.UpdateTheme();
    EXPECT_EQ(t.pencilactiveimage->sprite, s.pencilactiveimage);
    EXPECT_EQ(t.pencilactive->color, s.advancedNumCol);
    EXPECT_EQ(t.Icons1->sprite, s.icon1);
}

}  // namespace
