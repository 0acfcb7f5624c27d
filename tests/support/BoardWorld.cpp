#include "support/BoardWorld.h"

#include "ads/AppodealConroll.h"
#include "analytics/Analiticks.h"
#include "analytics/FacebookAnalytics.h"
#include "menus/RateApp.h"
#include "platform/Scheduler.h"
#include "themes/ThemeManager.h"

namespace board_test {

DataGame Level(const std::string& givens, const std::string& solution) {
    DataGame g;
    for (int i = 0; i < 81; ++i) {
        DataBlock b;
        b.andNum = solution[i] - '0';
        b.num = givens[i] - '0';
        b.canEdit = b.num == 0;
        g.blocks.push_back(b);
    }
    return g;
}

std::string WithOpen(const std::vector<int>& open, const std::string& solution) {
    std::string s = solution;
    for (int i : open) s[i] = '0';
    return s;
}

Theme TestTheme() {
    Theme t;
    auto c = [](int v) { return Color::Rgba8(uint8_t(v), uint8_t(v + 1), uint8_t(v + 2)); };
    t.darkColor = c(10);
    t.lightColor = c(20);
    t.defultNumColor = c(30);
    t.rightNumColor = c(40);
    t.wroungNumColor = c(50);
    t.hintNumColor = c(60);
    t.boxNormalColor = c(70);
    t.boxSelectedColor = c(80);
    t.boxHighlight = c(90);
    t.boxWithWorngNum = c(100);
    t.Bacground = c(110);
    t.Textcol = c(120);
    t.advancedNumCol = c(130);
    t.deactiveButton = c(140);
    return t;
}

namespace {

Element* Child(Element* parent, const std::string& name) {
    return parent->AddChild(name);
}

template <class T>
T* With(Element* parent, const std::string& name) {
    return Child(parent, name)->Add<T>();
}

Element* MakeCellTemplate(Element* parent) {
    Element* t = Child(parent, "cellTemplate");
    t->Add<Button>();
    With<Image>(t, Block::kBgName);
    With<Image>(Child(t, Block::kRingName), "ringTop");
    With<Label>(t, Block::kLabelName);
    With<Image>(t, Block::kHintMarkName);
    Element* hints = Child(t, Block::kHintParentName);
    for (int d = 1; d <= 9; ++d)
        With<Label>(hints, Block::kHintLabelPrefix + std::to_string(d))->text = std::to_string(d);
    With<Image>(t, Block::kUpperBgName);
    t->SetActive(false);
    return t;
}

}  // namespace

SudokuManager* AddBoard(Element& root) {
    Element* board = Child(&root, "board");
    SudokuManager* sm = board->Add<SudokuManager>();
    sm->cellTemplate = MakeCellTemplate(board);
    for (int b = 0; b < 9; ++b) sm->boxPrents[b] = Child(board, "box" + std::to_string(b));

    Element* pad = Child(&root, "pad");
    Button** buttons[] = {&sm->lowbtn1, &sm->lowbtn2, &sm->lowbtn3, &sm->lowbtn4, &sm->lowbtn5,
                          &sm->lowbtn6, &sm->lowbtn7, &sm->lowbtn8, &sm->lowbtn9};
    Label** captions[] = {&sm->lovbtntxt1, &sm->lovbtntxt2, &sm->lovbtntxt3,
                          &sm->lovbtntxt4, &sm->lovbtntxt5, &sm->lovbtntxt6,
                          &sm->lovbtntxt7, &sm->lovbtntxt8, &sm->lovbtntxt9};
    Label** counts[] = {&sm->textnum1, &sm->textnum2, &sm->textnum3, &sm->textnum4, &sm->textnum5,
                        &sm->textnum6, &sm->textnum7, &sm->textnum8, &sm->textnum9};
    for (int d = 1; d <= 9; ++d) {
        Element* btn = Child(pad, "lowbtn" + std::to_string(d));
        btn->Add<Image>();
        *buttons[d - 1] = btn->Add<Button>();
        *captions[d - 1] = With<Label>(btn, "lovbtntxt" + std::to_string(d));
        *counts[d - 1] = With<Label>(btn, "textnum" + std::to_string(d));
    }
    return sm;
}

BoardWorld::BoardWorld(bool buildBoard) {
    config.Set("share_link_base", "https://example.test/");
    config.Set("probe_address", "https://probe.test/");
    config.Set("probe_marker", "MARK");
    Element& root = Start(AllServices()).scene().root();

    // A theme manager holding only the test scheme, so drawing reads known colours.
    Element* themes = Child(&root, "themes");
    auto* tm = themes->Add<ThemeManager>();
    tm->themes = {theme};

    Element* services = Child(&root, "services");
    Analiticks* analiticks = services->Add<Analiticks>();
    services->Add<FacebookAnalytics>();
    AppodealConroll* ads = services->Add<AppodealConroll>();
    services->Add<RateApp>();

    sm = AddBoard(root);
    sm->wrongEntry.AddListener([analiticks] { analiticks->UserMistake(); });  // as the game does
    sm->ListenTo(*ads);
    sm->ListenTo(*tm);
    Element* panel = Child(&root, "controls");
    sm->pencilImage = With<Image>(panel, "pencilImage");
    sm->activeColor = Color::Rgba8(1, 200, 1);
    sm->deactiveColor = Color::Rgba8(200, 1, 1);
    sm->hintCountObj = Child(panel, "hintCountObj");
    sm->hintCount = With<Label>(sm->hintCountObj, "hintCount");
    sm->HintTransform = sm->hintCountObj;
    sm->hintAdIconObj = Child(panel, "hintAdIconObj");
    sm->hintlabel = With<Label>(panel, "hintlabel");

    sm->totalTutorialLevel = 2;
    sm->totalEasyLevel = 5;
    sm->totalMediumLevel = 1;
    sm->totalHardLevel = 1;
    sm->totalExpertLevel = 1;
    sm->mainmenu = Child(&root, "mainmenu");
    sm->LoadedAds = Child(&root, "LoadedAds");
    sm->appodealPanel = Child(&root, "appodealPanel");
    Element* results = Child(&root, "results");
    sm->timeLbl = With<Label>(results, "timeLbl");
    sm->timeLb2 = With<Label>(results, "timeLb2");
    sm->ScoreFinal = With<Label>(results, "ScoreFinal");
    sm->bestTimeLbl = With<Label>(results, "bestTimeLbl");
    sm->modeLbl = With<Label>(results, "modeLbl");
    sm->PreviousScore = With<Label>(results, "PreviousScore");
    sm->DeltaFinal = With<Label>(results, "DeltaFinal");
    sm->DeltaImage = With<Image>(results, "DeltaImage");
    sm->Green = Color::Rgba8(0, 255, 0);
    sm->Red = Color::Rgba8(255, 0, 0);
    sm->BestTime = Child(results, "BestTime");
    sm->WellDone = Child(results, "WellDone");
    sm->newrecord = Child(results, "newrecord");
    sm->FinishPanel = Child(results, "FinishPanel");
    sm->NewFinal = Child(results, "NewFinal");
    sm->inputField = Child(results, "inputField")->Add<TextInput>();
    for (Element* e : {sm->BestTime, sm->WellDone, sm->newrecord, sm->FinishPanel, sm->NewFinal,
                       sm->LoadedAds, sm->appodealPanel})
        e->SetActive(false);

    if (buildBoard) sm->SetupSudokuObjects();
}

void BoardWorld::Put(const DataGame& game) {
    for (int i = 0; i < 81; ++i) sm->blocks[i]->DataBlock(game.blocks[i]);
    sm->UpdateAllBlockUI();
}

void BoardWorld::Edit(int index, const std::function<void(game::Cell&)>& change) {
    game::GameSession* session = sm->blocks[static_cast<size_t>(index)]->session;
    game::Cell c = session->board().at(index);
    change(c);
    session->Replace(session->board().With(index, c));
    sm->UpdateAllBlockUI();
}

std::vector<std::string> BoardWorld::Events() {
    std::vector<std::string> names;
    for (const auto& r : reports.Take())
        if (r.service == RecordingProductAnalytics::kService) names.push_back(r.name);
    return names;
}

std::string BoardWorld::Digits() const {
    std::string s;
    for (const Block* b : sm->blocks) s += std::to_string(b->num());
    return s;
}

}  // namespace board_test
