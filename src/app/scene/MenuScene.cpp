#include "app/scene/MenuScene.h"

#include <array>
#include <string>

#include "app/scene/SceneRefs.h"
#include "app/scene/StatsScene.h"
#include "app/scene/UiKit.h"
#include "board/Explainer.h"
#include "board/KeyboardControls.h"
#include "board/SudokuManager.h"
#include "layout/Rotate.h"
#include "menus/ConfirmSheet.h"
#include "menus/LegalPage.h"
#include "menus/MainMenu.h"
#include "menus/RateDialogPanel.h"
#include "menus/StatisticsPage.h"
#include "prefs/GameManager.h"
#include "themes/ThemeManager.h"

namespace {

// What a best-time label shows before the mode has a best time.
constexpr const char* kNoBestTime = "-- : --";

// The menu's three areas, one at a time: the list, the settings, the statistics.
enum class MenuArea { List, Settings, Statistics };

void ShowMenuArea(MenuArea area) {
    if (MainMenu* m = MainMenu::intance) {
        Element* root = m->element();
        if (Element* s = root->scene()->Find("scroll")) s->SetActive(area == MenuArea::List);
        if (Element* s = root->scene()->Find("settings")) s->SetActive(area == MenuArea::Settings);
        if (Element* s = root->scene()->Find("statistics")) {
            s->SetActive(area == MenuArea::Statistics);
            if (area == MenuArea::Statistics)
                if (StatisticsPage* p = StatisticsPage::intance) p->Open();
        }
    }
}

// The round close button in a full-screen layer's upper right corner: the cross in the accent.
Button* CloseButton(SceneRefs& refs, Element* layer, const std::string& name) {
    Button* close = UiKit::IconButton(layer, name, "", {1, 1}, {-60, -50}, 72);
    refs.themes->lightColorElements.push_back(close->element()->Get<Image>());
    Image* icon = UiKit::Icon(close->element(), name + "Icon", UiKit::kAccent, 16);
    refs.themes->iconx.push_back(icon);
    refs.themes->AdvencadText.push_back(icon);
    return close;
}

void ShowMainMenu(bool on) {
    if (SudokuManager* b = SudokuManager::intance)
        if (b->mainmenu) b->mainmenu->SetActive(on);
}

}  // namespace

bool MenuScene::CloseTopPanel(RateDialogPanel* rate) {
    auto open = [](const Element* e) { return e && e->ActiveInHierarchy(); };
    if (ConfirmSheet* c = ConfirmSheet::intance; c && c->IsOpen()) {
        c->Answer(false);
        return true;
    }
    if (rate && rate->open()) return rate->Answer(RateAnswer::Dismissed);
    if (StatisticsPage* s = StatisticsPage::intance; s && open(s->confirm)) {
        s->CancelReset();
        return true;
    }
    if (LegalPage* p = LegalPage::intance; p && open(p->element())) {
        p->Close();
        return true;
    }
    MainMenu* m = MainMenu::intance;
    if (m && open(m->newGameBG)) {
        m->CloseNewMenu();
        return true;
    }
    SudokuManager* board = SudokuManager::intance;
    if (m && board && open(board->mainmenu)) {
        Scene* scene = board->mainmenu->scene();
        if (open(scene->Find("settings")) || open(scene->Find("statistics"))) {
            ShowMenuArea(MenuArea::List);
        } else {
            ShowMainMenu(false);
            m->ResumeGame(false);
        }
        return true;
    }
    if (Explainer* e = Explainer::intance; e && open(e->card)) {
        e->Close();
        return true;
    }
    return false;
}

void MenuScene::Build(SceneRefs& refs) {
    BuildPauseDialog(refs);
    BuildMainMenu(refs);
    BuildNewGameSheet(refs);
    BuildConfirmSheet(refs);
}

// The pause dialog: a card over the board (the orientation tables size it) with the resume
// button; the layer itself lets taps through to the top bar.
void MenuScene::BuildPauseDialog(SceneRefs& refs) {
    Element* dialog = UiKit::Layer(refs.canvas, "pauseDialoag");
    refs.menu->pauseDialoag = dialog;
    // The card's parent is the area the orientation tables' values are meant for: the whole
    // screen in portrait, and in landscape a square on the board scaled so that the tables'
    // 290-unit card covers the half-size board (the scene's layout places it).
    Element* area = UiKit::Layer(dialog, "pauseArea");
    Element* card =
        UiKit::Place(area, "pausepanel", {0.5f, 1}, {0.5f, 0.5f}, {0, -522.67f}, {749, 749});
    refs.themes->BackgroundElements.push_back(UiKit::Panel(card, UiKit::kPaper, 24, true));
    refs.themes->lowoutline.push_back(card->Get<Outline>());
    refs.rotate->pausepanel = card;
    Element* title =
        UiKit::Place(card, "pauseTitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {280, 60});
    refs.themes->Text.push_back(
        UiKit::Localized(title, "pause_title", 46, UiKit::kInk, TextAlign::Center, true));
    Button* resume =
        UiKit::TextButton(card, "resumeButton", "resume", {0.5f, 0.5f}, {0, -30}, {240, 90}, 32);
    refs.themes->btnmenus.push_back(resume);
    resume->onClick.AddListener([] {
        if (MainMenu* m = MainMenu::intance) m->ResumeGame(true);
    });
    dialog->SetActive(false);  // shown by pausing, which every level load does
}

// The main menu: a full screen with a header (title, the two area tabs, close) over the menu
// list and the settings, of which one shows at a time.
void MenuScene::BuildMainMenu(SceneRefs& refs) {
    Element* menu = UiKit::Layer(refs.canvas, "mainmenu");
    refs.themes->BackgroundElements.push_back(UiKit::Panel(menu, UiKit::kPaper, 0));
    refs.themes->BackgroundElements.push_back(UiKit::Bleed(menu, UiKit::kPaper));
    refs.board->mainmenu = menu;
    Element* title = UiKit::Place(menu, "menuTitle", {0.5f, 1}, {0.5f, 1}, {0, -10}, {400, 70});
    refs.themes->Text.push_back(
        UiKit::Localized(title, "menu", 46, UiKit::kInk, TextAlign::Center, true));
    Button* close = CloseButton(refs, menu, "menuClose");
    close->onClick.AddListener([] {
        ShowMainMenu(false);
        if (MainMenu* m = MainMenu::intance) m->ResumeGame(false);
    });
    // The list's tab is the game's (resume, new game, restart), not a second "Menu" under the
    // menu's title.
    Button* listTab =
        UiKit::TextButton(menu, "menuTabList", "game_tab", {0.5f, 1}, {-235, -122}, {220, 60}, 28);
    Button* statsTab =
        UiKit::TextButton(menu, "menuTabStats", "statistics", {0.5f, 1}, {0, -122}, {220, 60}, 28);
    Button* settingsTab = UiKit::TextButton(menu, "menuTabSettings", "settings", {0.5f, 1},
                                            {235, -122}, {220, 60}, 28);
    refs.themes->btnmenus.push_back(listTab);
    refs.themes->btnmenus.push_back(statsTab);
    refs.themes->btnmenus.push_back(settingsTab);
    refs.themes->menuicon3 = UiKit::LeadingIcon(settingsTab, 36);
    listTab->onClick.AddListener([] { ShowMenuArea(MenuArea::List); });
    statsTab->onClick.AddListener([] { ShowMenuArea(MenuArea::Statistics); });
    settingsTab->onClick.AddListener([] { ShowMenuArea(MenuArea::Settings); });

    Element* scroll = UiKit::Span(menu, "scroll", {0.5f, 0}, {0.5f, 1}, {0, -171}, {720, 0});
    Element* settings = UiKit::Span(menu, "settings", {0.5f, 0}, {0.5f, 1}, {0, -171}, {720, 0});
    refs.rotate->scroll = scroll;
    refs.rotate->settings = settings;
    BuildMenuList(refs, scroll);
    BuildSettings(refs, settings);
    settings->SetActive(false);
    StatsScene::Build(refs, menu);
    BuildLegalPage(refs, menu);
    menu->SetActive(false);
}

// The terms of use and the privacy policy: a page over the whole menu with the document's name,
// a close button, a card with the page's heading and paragraph, and Previous, the page's
// number and Next under it. The card keeps fixed margins, so it fills either orientation.
void MenuScene::BuildLegalPage(SceneRefs& refs, Element* menu) {
    Element* layer = UiKit::Layer(menu, "legalPage");
    refs.themes->BackgroundElements.push_back(UiKit::Panel(layer, UiKit::kPaper, 0));
    refs.themes->BackgroundElements.push_back(UiKit::Bleed(layer, UiKit::kPaper));
    auto* page = layer->Add<LegalPage>();
    Element* title = UiKit::Place(layer, "legalTitle", {0.5f, 1}, {0.5f, 1}, {0, -10}, {560, 70});
    page->title = UiKit::Text(title, "", 34, UiKit::kInk, TextAlign::Center, true);
    refs.themes->Text.push_back(page->title);
    Button* close = CloseButton(refs, layer, "legalClose");
    close->onClick.AddListener([] {
        if (LegalPage* p = LegalPage::intance) p->Close();
    });

    Element* card = UiKit::Span(layer, "legalCard", {0, 0}, {1, 1}, {0, 20}, {-60, -240});
    refs.themes->lightColorElements.push_back(UiKit::Panel(card, UiKit::kPaper, 20, true));
    refs.themes->lowoutline.push_back(card->Get<Outline>());
    Element* heading = UiKit::Span(card, "legalHeading", {0, 1}, {1, 1}, {0, -50}, {-64, 60});
    page->heading = UiKit::Text(heading, "", 32, UiKit::kInk, TextAlign::MiddleLeft, true);
    refs.themes->Text.push_back(page->heading);
    Element* body = UiKit::Span(card, "legalText", {0, 0}, {1, 1}, {0, -38}, {-64, -124});
    page->body = UiKit::Text(body, "", 30, UiKit::kInk, TextAlign::UpperLeft);
    refs.themes->Text.push_back(page->body);

    Button* previous = UiKit::TextButton(layer, "legalPrevious", "legal_previous", {0.5f, 0},
                                         {-210, 70}, {260, 76}, 28);
    refs.themes->lightColorElements.push_back(previous->element()->Get<Image>());
    refs.themes->Text.push_back(UiKit::CaptionOf(previous));
    previous->onClick.AddListener([] {
        if (LegalPage* p = LegalPage::intance) p->Previous();
    });
    page->previous = previous;
    Element* counter =
        UiKit::Place(layer, "legalCounter", {0.5f, 0}, {0.5f, 0.5f}, {0, 70}, {140, 60});
    page->counter = UiKit::Text(counter, "", 28, UiKit::kMuted, TextAlign::Center);
    refs.themes->Text.push_back(page->counter);
    Button* next =
        UiKit::TextButton(layer, "legalNext", "next", {0.5f, 0}, {210, 70}, {260, 76}, 28);
    refs.themes->btnmenus.push_back(next);
    next->onClick.AddListener([] {
        if (LegalPage* p = LegalPage::intance) p->Next();
    });
    page->next = next;
    layer->SetActive(false);
}

void MenuScene::BuildMenuList(SceneRefs& refs, Element* scroll) {
    struct Item {
        const char* name;
        const char* key;
        void (*action)();
    };
    const std::array<Item, 3> items{{
        {"menuResume", "resume",
         [] {
             ShowMainMenu(false);
             if (MainMenu* m = MainMenu::intance) m->ResumeGame(true);
         }},
        {"menuNewGame", "new_game",
         [] {
             // The menu button comes back when the sheet closes.
             if (MainMenu* m = MainMenu::intance) {
                 if (m->mainmenubtn) m->mainmenubtn->SetActive(false);
                 m->OpenNewMenu();
             }
         }},
        {"menuRestart", "restart",
         [] {
             ConfirmSheet::AskIfAtStake("confirm_restart", "confirm_restart_yes", [] {
                 ShowMainMenu(false);
                 if (MainMenu* m = MainMenu::intance) m->RestartGame();
             });
         }},
    }};
    for (size_t i = 0; i < items.size(); ++i) {
        Button* b = UiKit::TextButton(scroll, items[i].name, items[i].key, {0.5f, 1},
                                      {0, -46 - 82.0f * static_cast<float>(i)}, {420, 70}, 30);
        refs.themes->btnmenus.push_back(b);
        b->onClick.AddListener(items[i].action);
        // The list's pictures: play for a new game, the circular arrow for restart.
        if (i == 1) refs.themes->menuicon1 = UiKit::LeadingIcon(b);
        if (i == 2) refs.themes->menuicon2 = UiKit::LeadingIcon(b);
    }
    BuildBestTimes(refs, scroll, -290);
    // Under the best times, in the flat look of secondary buttons (the text in the text
    // colour, the pictures in the accent): opening a shared link, and the two documents. The
    // scene's layout places and sizes them for the orientation.
    Button* paste = UiKit::TextButton(scroll, "menuPasteLink", "paste_link", {0.5f, 1}, {0, -586},
                                      {480, 64}, 26);
    Image* pasteIcon = UiKit::LeadingIcon(paste, 36);
    pasteIcon->sprite = "sprites/link";
    refs.themes->AdvencadText.push_back(pasteIcon);
    paste->onClick.AddListener([] {
        if (MainMenu* m = MainMenu::intance) m->PasteLink();
    });
    Button* terms = UiKit::TextButton(scroll, "termsOfUse", "terms_of_use", {0.5f, 1}, {0, -660},
                                      {480, 56}, 26);
    Button* privacy = UiKit::TextButton(scroll, "privacyPolicy", "privacy_policy", {0.5f, 1},
                                        {0, -726}, {480, 56}, 26);
    refs.themes->menuicon7 = UiKit::LeadingIcon(terms, 36);
    refs.themes->menuicon8 = UiKit::LeadingIcon(privacy, 36);
    for (Button* link : {paste, terms, privacy}) {
        refs.themes->lightColorElements.push_back(link->element()->Get<Image>());
        refs.themes->Text.push_back(UiKit::CaptionOf(link));
    }
    refs.themes->AdvencadText.push_back(refs.themes->menuicon7);
    refs.themes->AdvencadText.push_back(refs.themes->menuicon8);
    terms->onClick.AddListener([] {
        if (MainMenu* m = MainMenu::intance) m->TermsOfUse();
    });
    privacy->onClick.AddListener([] {
        if (MainMenu* m = MainMenu::intance) m->PrivacyPolicy();
    });
}

// The best time of each mode, under the names of GameManager's label fields.
void MenuScene::BuildBestTimes(SceneRefs& refs, Element* parent, float top) {
    Element* panel = UiKit::Place(parent, "bestTimes", {0.5f, 1}, {0.5f, 1}, {0, top}, {640, 270});
    refs.themes->lightColorElements.push_back(UiKit::Panel(panel, UiKit::kPaper, 20, true));
    // Its edge in the card's own colour: a plain card, without the pale ring on the dark schemes.
    refs.themes->lowoutline.push_back(panel->Get<Outline>());
    Element* trophy = UiKit::Place(panel, "bestTimesIcon", {0, 1}, {0, 1}, {24, -8}, {44, 44});
    refs.themes->menuicon5 = UiKit::Icon(trophy, "bestTimesPicture", UiKit::kAccent, 0);
    refs.themes->AdvencadText.push_back(refs.themes->menuicon5);
    Element* heading =
        UiKit::Place(panel, "bestTimesHeading", {0.5f, 1}, {0.5f, 1}, {0, -8}, {600, 44});
    // The heading in the text colour (the accent is too light on the card of the light
    // schemes for text); the trophy beside it carries the accent.
    refs.themes->Text.push_back(
        UiKit::Localized(heading, "best_times", 30, UiKit::kInk, TextAlign::Center, true));
    struct Row {
        const char* mode;
        const char* key;
        const char* label;
        Label* GameManager::*field;
    };
    const std::array<Row, 5> rows{{
        {"Training", "tutorial_field", "scoretexttutorial", &GameManager::scoretexttutorial},
        {"Easy", "easy_field", "scoretexteasy", &GameManager::scoretexteasy},
        {"Medium", "normal_field", "scoretextmedium", &GameManager::scoretextmedium},
        {"Hard", "hard_field", "scoretexthard", &GameManager::scoretexthard},
        {"Expert", "expert_field", "scoretextexpert", &GameManager::scoretextexpert},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        float y = -56 - 42.0f * static_cast<float>(i);
        Element* row = UiKit::Place(panel, std::string("bestTimeRow") + rows[i].mode, {0.5f, 1},
                                    {0.5f, 1}, {0, y}, {560, 40});
        Element* caption = UiKit::Place(row, std::string("bestTimeCaption") + rows[i].mode,
                                        {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 40});
        refs.themes->Text.push_back(
            UiKit::Localized(caption, rows[i].key, 28, UiKit::kMuted, TextAlign::MiddleLeft));
        Element* value = UiKit::Place(row, rows[i].label, {1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 40});
        Label* l = UiKit::Text(value, kNoBestTime, 28, UiKit::kInk, TextAlign::MiddleRight, true);
        refs.gameManager->*rows[i].field = l;
        refs.themes->Text.push_back(l);
    }
}

// The settings toggles, then the four scheme swatches in one group and the next-scheme button.
void MenuScene::BuildSettings(SceneRefs& refs, Element* settings) {
    MainMenu* menu = refs.menu;
    const float w = 660;
    menu->duplicateToggle =
        UiKit::ToggleRow(settings, "duplicateToggle", "highlight_duplicates", -10, w);
    menu->identicalNumToggle =
        UiKit::ToggleRow(settings, "identicalNumToggle", "highlight_identical", -82, w);
    menu->autoToggle = UiKit::ToggleRow(settings, "autoToggle", "auto_remove_notes", -154, w);
    menu->ShowRestOfNumTogle =
        UiKit::ToggleRow(settings, "ShowRestOfNumTogle", "show_rest_of_num", -226, w);
    menu->dayOrNightToggle =
        UiKit::ToggleRow(settings, "dayOrNightToggle", "day_night_mode", -298, w);
    menu->compactToggle = UiKit::ToggleRow(settings, "compactToggle", "compact_notation", -370, w);
    // The consent to usage reports, with one line on what they carry; off until the player
    // turns it on.
    menu->analyticsToggle =
        UiKit::ToggleRow(settings, "analyticsToggle", "analytics_consent", -370, w);
    Element* consentNote =
        UiKit::Place(settings, "analyticsNote", {0.5f, 1}, {0.5f, 1}, {0, -450}, {w - 48, 64});
    refs.themes->Text.push_back(UiKit::Localized(consentNote, "analytics_consent_note", 24,
                                                 UiKit::kMuted, TextAlign::UpperLeft));
    for (const char* row :
         {"duplicateToggleCaption", "identicalNumToggleCaption", "autoToggleCaption",
          "ShowRestOfNumTogleCaption", "dayOrNightToggleCaption", "compactToggleCaption",
          "analyticsToggleCaption"})
        refs.themes->Text.push_back(settings->Find(row)->Get<Label>());
    // Under the day/night caption, what the switch follows here (the scene's layout keeps its
    // text in step with the light's source).
    Element* dayNight = settings->Find("dayOrNightToggleRow");
    dayNight->Find("dayOrNightToggleCaption")->anchoredPosition.y = 12;
    Element* note = UiKit::Place(dayNight, "dayOrNightToggleNote", {0, 0.5f}, {0, 0.5f}, {24, -22},
                                 {w - 180, 28});
    refs.themes->Text.push_back(UiKit::Text(note, "", 20, UiKit::kInk, TextAlign::MiddleLeft));
    menu->ShowRestOfNumTogle->onValueChanged.AddListener([](bool) {
        if (MainMenu* m = MainMenu::intance) m->ShowRestOfNumTogleE();
    });

    Element* caption =
        UiKit::Place(settings, "schemeCaption", {0.5f, 1}, {0.5f, 1}, {-193, -390}, {226, 60});
    refs.themes->Text.push_back(
        UiKit::Localized(caption, "colour_scheme", 28, UiKit::kInk, TextAlign::MiddleLeft));
    Element* swatches =
        UiKit::Place(settings, "themeToggles", {0.5f, 1}, {0.5f, 1}, {100, -380}, {360, 80});
    auto* group = swatches->Add<ToggleGroup>();
    for (int i = 0; i < 4; ++i) {
        Element* sw = UiKit::Place(swatches, "themeToggle" + std::to_string(i), {0, 0.5f},
                                   {0.5f, 0.5f}, {45 + 90.0f * static_cast<float>(i), 0}, {72, 72});
        UiKit::Panel(sw, UiKit::kPaper, 36, true);
        auto* t = sw->Add<Toggle>();
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        refs.themes->themeToggles.push_back(t);
        // A dot in the scheme's accent on a ring of its background marks the chosen swatch, so
        // that it reads on the light and the dark swatches alike; the scene's layout shows it
        // for the toggle that is on.
        const std::string mark = "themeToggle" + std::to_string(i) + "Mark";
        Element* ring = UiKit::Place(sw, mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 36});
        Image* ringImage = UiKit::Panel(ring, UiKit::kPaper, 18);
        ringImage->raycastTarget = false;
        refs.themes->BackgroundElements.push_back(ringImage);
        Element* dot =
            UiKit::Place(ring, mark + "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {22, 22});
        Image* dotImage = UiKit::Panel(dot, UiKit::kAccent, 11);
        dotImage->raycastTarget = false;
        refs.themes->AdvencadText.push_back(dotImage);
    }
    Button* next = UiKit::TextButton(settings, "nextScheme", "next_scheme", {0.5f, 1}, {-80, -516},
                                     {340, 64}, 26);
    refs.themes->menuicon4 = UiKit::LeadingIcon(next, 40);
    refs.themes->btnmenus.push_back(next);
    next->onClick.AddListener([] {
        if (ThemeManager* t = ThemeManager::intance) t->buttonswitch();
    });
    Element* name =
        UiKit::Place(settings, "themeName", {0.5f, 1}, {0.5f, 1}, {200, -484}, {200, 64});
    Label* nameLabel = UiKit::Text(name, "", 26, UiKit::kMuted, TextAlign::Center, true);
    refs.themes->ThemName.push_back(nameLabel);
    refs.themes->AdvencadText.push_back(nameLabel);
}

// The new-game sheet: slides up from below the screen (MainMenu moves it to -640 and back to
// -1400); the five modes and a cancel button sit in its upper part, which shows in both
// orientations.
void MenuScene::BuildNewGameSheet(SceneRefs& refs) {
    // The dimming reaches past the stage to the whole window; the layer's own plate is clear
    // and only catches the taps that close the sheet.
    Element* bg = UiKit::Layer(refs.canvas, "newGameBG");
    UiKit::Panel(bg, Color{0, 0, 0, 0}, 0);
    UiKit::Bleed(bg, UiKit::kDim);
    auto* closeOnTap = bg->Add<Button>();
    closeOnTap->onClick.AddListener([] {
        if (MainMenu* m = MainMenu::intance) m->CloseNewMenu();
    });
    bg->SetActive(false);
    refs.menu->newGameBG = bg;

    // The sheet slides between heights the menu fixes from its parent's centre (-640 shown,
    // -1400 hidden); a 1300-unit parent standing on the screen's bottom edge shows the whole
    // sheet in both orientations and keeps the hidden one below that edge on any screen.
    Element* sheetArea =
        UiKit::Place(refs.canvas, "newGameArea", {0.5f, 0}, {0.5f, 0.5f}, {0, 650}, {750, 1300});
    Element* sheet =
        UiKit::Place(sheetArea, "newGameMenu", {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {720, 330});
    sheet->SetLocalPosition({0, -1400});
    refs.themes->BackgroundElements.push_back(UiKit::Panel(sheet, UiKit::kPaper, 30, true));
    refs.themes->lowoutline.push_back(sheet->Get<Outline>());
    refs.menu->newGameMenu = sheet;
    Element* title = UiKit::Place(sheet, "newGameTitle", {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 60});
    refs.themes->Text.push_back(
        UiKit::Localized(title, "choose_mode", 36, UiKit::kInk, TextAlign::Center, true));
    struct Mode {
        const char* name;
        const char* key;
        void (SudokuManager::*start)();
    };
    const std::array<Mode, 5> modes{{
        {"newGameTraining", "tutorial_field", &SudokuManager::StartTutorial},
        {"newGameEasy", "easy_field", &SudokuManager::StartEasy},
        {"newGameMedium", "normal_field", &SudokuManager::StartMedium},
        {"newGameHard", "hard_field", &SudokuManager::StartHard},
        {"newGameExpert", "expert_field", &SudokuManager::StartExpert},
    }};
    for (size_t i = 0; i <= modes.size(); ++i) {
        const float x = -230 + 230.0f * static_cast<float>(i % 3);
        const float y = -132 - 96.0f * static_cast<float>(i / 3);
        if (i == modes.size()) {
            // Cancel in the flat look of a secondary button, apart from the five modes.
            Button* cancel = UiKit::TextButton(sheet, "newGameCancel", "cancel", {0.5f, 1}, {x, y},
                                               {210, 76}, 30);
            refs.themes->lightColorElements.push_back(cancel->element()->Get<Image>());
            refs.themes->Text.push_back(UiKit::CaptionOf(cancel));
            cancel->onClick.AddListener([] {
                if (MainMenu* m = MainMenu::intance) m->CloseNewMenu();
            });
            break;
        }
        Button* b =
            UiKit::TextButton(sheet, modes[i].name, modes[i].key, {0.5f, 1}, {x, y}, {210, 76}, 30);
        refs.themes->btnmenus.push_back(b);
        b->onClick.AddListener([start = modes[i].start] {
            if (MainMenu* m = MainMenu::intance) m->CloseNewMenu();
            ConfirmSheet::AskIfAtStake("confirm_new_game", "new_game", [start] {
                if (SudokuManager* board = SudokuManager::intance) (board->*start)();
            });
        });
    }
}

// The question before a started game is thrown away: a card in the middle of the screen over a
// veil that reaches the whole window; a tap on the veil answers no. Keep playing is the flat
// secondary button, the action the accent one.
void MenuScene::BuildConfirmSheet(SceneRefs& refs) {
    Element* holder = UiKit::Layer(refs.canvas, "confirmSheet");
    auto* sheet = holder->Add<ConfirmSheet>();
    Element* panel = UiKit::Layer(holder, "confirmPanel");
    UiKit::Panel(panel, Color{0, 0, 0, 0}, 0);
    UiKit::Bleed(panel, UiKit::kDim);
    panel->Add<Button>()->onClick.AddListener([] {
        if (ConfirmSheet* c = ConfirmSheet::intance) c->Answer(false);
    });
    sheet->confirmPanel = panel;
    refs.keyboard->modals.push_back(panel);  // the game's keys rest while it asks
    Element* card =
        UiKit::Place(panel, "confirmCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 300});
    card->Add<Button>();  // a tap on the card itself is no answer
    refs.themes->BackgroundElements.push_back(UiKit::Panel(card, UiKit::kPaper, 28, true));
    refs.themes->lowoutline.push_back(card->Get<Outline>());
    Element* question =
        UiKit::Place(card, "confirmQuestion", {0.5f, 1}, {0.5f, 1}, {0, -36}, {560, 120});
    sheet->question = UiKit::Text(question, "", 32, UiKit::kInk, TextAlign::Center, true);
    refs.themes->Text.push_back(sheet->question);
    Button* no =
        UiKit::TextButton(card, "confirmNo", "confirm_keep", {0.5f, 0}, {-148, 70}, {272, 80}, 28);
    refs.themes->lightColorElements.push_back(no->element()->Get<Image>());
    refs.themes->Text.push_back(UiKit::CaptionOf(no));
    sheet->confirmNo = no;
    // The action's caption is the question's, set when it is asked.
    Button* yes = UiKit::TextButton(card, "confirmYes", "", {0.5f, 0}, {148, 70}, {272, 80}, 28);
    refs.themes->btnmenus.push_back(yes);
    sheet->confirmYes = yes;
    sheet->yesLabel = UiKit::Text(UiKit::Layer(yes->element(), "confirmYesText"), "", 28,
                                  UiKit::kPaper, TextAlign::Center, true);
    panel->SetActive(false);
}
