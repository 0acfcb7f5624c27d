#include "themes/ThemeManager.h"

#include <algorithm>

#include "analytics/Analiticks.h"
#include "menus/LocalizationManager.h"
#include "menus/MainMenu.h"
#include "platform/ISettingsStore.h"
#include "platform/IToast.h"
#include "platform/Runtime.h"
#include "prefs/GameManager.h"

ThemeManager* ThemeManager::intance = nullptr;

namespace {

constexpr const char* kSelectedThemeKey = "SelectedTheme";
// The notice is three lines in every language: long enough to read them.
constexpr float kToastSeconds = 4.0f;

int StoredScheme() {
    const ISettingsStore* store = Runtime::Get().services.store;
    return store ? store->GetInt(kSelectedThemeKey, 0) : 0;
}

void StoreScheme(int index) {
    if (ISettingsStore* store = Runtime::Get().services.store)
        store->SetInt(kSelectedThemeKey, index);
}

std::string CurrentModeName() {
    return GameModeName(GameManager::GameMode());
}

void SetColor(Graphic* g, const Color& c) {
    if (g) g->color = c;
}

void SetSprite(Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void SetOutline(Outline* o, const Color& c) {
    if (o) o->effectColor = c;
}

}  // namespace

ThemeManager::ThemeManager() {
    intance = this;
}

ThemeManager::~ThemeManager() {
    if (intance == this) intance = nullptr;
}

const Theme& ThemeManager::CurrentTheme() const {
    static const Theme kPlain{};
    const int i = SelectedToggle();
    return i >= 0 && i < static_cast<int>(themes.size()) ? themes[i] : kPlain;
}

int ThemeManager::SelectedToggle() const {
    for (size_t i = 0; i < themeToggles.size(); ++i)
        if (themeToggles[i] && themeToggles[i]->isOn()) return static_cast<int>(i);
    return 0;
}

void ThemeManager::Start() {
    StartTimer();
    SetUpToggle();
    const int stored = StoredScheme();
    click = stored == 3 ? -1 : stored;
    // A stored index without a scheme would send the button past the last scheme for good;
    // it goes on from the scheme in use instead.
    if (stored < 0 || stored >= static_cast<int>(themes.size())) click = SelectedToggle();
}

void ThemeManager::StartTimer() {
    if (MainMenu* menu = MainMenu::intance)
        Runtime::Get().scheduler().Start(this, menu->UpdateTime());
}

void ThemeManager::SetUpToggle() {
    const size_t n = std::min(themeToggles.size(), themes.size());
    for (size_t i = 0; i < n; ++i) {
        Toggle* toggle = themeToggles[i];
        if (!toggle) continue;
        SetColor(toggle->element()->Get<Image>(), themes[i].lightColor);
        const int index = static_cast<int>(i);
        // Through `intance`, so that a toggle outliving the manager restyles nothing.
        toggle->onValueChanged.AddListener([index](bool on) {
            if (!on) return;
            StoreScheme(index);
            if (ThemeManager* manager = intance) manager->UpdateTheme();
        });
    }
    // A stored index without a toggle (an older or damaged store) leaves the toggles as the
    // scene set them; SelectedToggle then falls back to the first one that is on.
    const int stored = StoredScheme();
    if (stored >= 0 && stored < static_cast<int>(n) && themeToggles[stored])
        themeToggles[stored]->SetIsOn(true);
    UpdateTheme();
}

void ThemeManager::ChooseScheme(int index) {
    // An index without a scheme would point past the lists: nothing is chosen or stored then,
    // and the screens are redrawn in the scheme that stays current.
    const bool known = index >= 0 &&
                       index < static_cast<int>(std::min(themeToggles.size(), themes.size())) &&
                       themeToggles[index];
    if (known) {
        SetColor(themeToggles[index]->element()->Get<Image>(), themes[index].lightColor);
        StoreScheme(index);
        themeToggles[index]->SetIsOn(true);
    }
    UpdateTheme();
    schemeChosen.Invoke();
}

void ThemeManager::SwitchThem(int index) {
    ChooseScheme(index);
}

void ThemeManager::changethems(int index) {
    ChooseScheme(index);
    const char* themeName = "empty";
    switch (index) {
        case 0:
            themeName = "Used_Night";
            break;
        case 1:
            themeName = "Used_Day";
            break;
        case 2:
            themeName = "Used_Flux";
            break;
        case 3:
            themeName = "Used_Grey";
            break;
        default:
            break;
    }
    const float gameTime = GameManager::GameTime();
    const float delta = GameManager::ThemeTimeDelta();
    const float time = delta == 0 ? gameTime : gameTime - delta;
    GameManager::ThemeTimeDelta(gameTime);
    if (Analiticks* a = Analiticks::intance)
        a->ThemTimeDuration(themeName, time, CurrentModeName());
}

void ThemeManager::buttonswitch() {
    const MainMenu* menu = MainMenu::intance;
    const bool dayOrNight = menu && menu->dayOrNightToggle && menu->dayOrNightToggle->isOn();
    if (dayOrNight) ++warningclick;
    ++click;
    changethems(click);
    if (click == 3) click = -1;
    if (dayOrNight && warningclick >= 3) {
        if (IToast* toast = Runtime::Get().services.toast)
            toast->Show(LocalizationManager::Text("day_night_notice"), kToastSeconds);
        warningclick = 0;
    }
}

void ThemeManager::pencilclick() {
    const Theme& s = CurrentTheme();
    if (checkPencil) {
        SetSprite(Icons1, s.icon1);
        SetColor(pencilactive, s.Textcol);
        checkPencil = false;
    } else {
        SetSprite(pencilactiveimage, s.pencilactiveimage);
        if (Analiticks* a = Analiticks::intance) a->PencilClick(CurrentModeName());
        SetColor(pencilactive, s.advancedNumCol);
        checkPencil = true;
    }
}

void ThemeManager::UpdateTheme() {
    const Theme& s = CurrentTheme();
    for (Graphic* g : lightColorElements) SetColor(g, s.lightColor);
    for (Graphic* g : DarkColorElements) SetColor(g, s.darkColor);
    for (Graphic* g : BackgroundElements) SetColor(g, s.Bacground);
    for (Graphic* g : Text) SetColor(g, s.Textcol);
    if (!ThemName.empty()) {
        const LocalizationManager* texts = LocalizationManager::instance;
        const std::string name =
            texts ? texts->GetLocalizedValue(s.themtxt) : "Localized text not found";
        for (Label* label : ThemName)
            if (label) label->text = name;
    }
    for (Graphic* g : AdvencadText) SetColor(g, s.advancedNumCol);
    for (Button* b : btnmenus)
        if (b) SetColor(b->element()->Get<Image>(), s.advancedNumCol);
    for (Outline* o : lowoutline) SetOutline(o, s.lightColor);
    for (Outline* o : outlinesudoku) SetOutline(o, s.darkColor);
    for (Image* i : iconx) SetSprite(i, s.xicon);
    for (Image* i : iconrovno) SetSprite(i, s.rovnoicon);
    SetSprite(Icons1, s.icon1);
    SetSprite(Icons2, s.icon2);
    SetSprite(Icons3, s.icon3);
    SetSprite(Icons4, s.icon4);
    SetSprite(Pause, s.Pause);
    SetSprite(menuicon1, s.MainMenu1);
    SetSprite(menuicon2, s.MainMenu2);
    SetSprite(menuicon3, s.MainMenu3);
    SetSprite(menuicon4, s.MainMenu4);
    SetSprite(menuicon5, s.MainMenu5);
    SetSprite(menuicon6, s.MainMenu6);
    SetSprite(menuicon7, s.MainMenu7);
    SetSprite(menuicon8, s.MainMenu8);
    SetSprite(menuicon9, s.MainMenu8);  // the scheme has eight menu sprites; the ninth repeats
    SetSprite(done1, s.sdone1);
    SetSprite(done2, s.sdone2);
    SetSprite(done4, s.sdone1);
    SetSprite(done5, s.sdone2);
    SetSprite(finishicon, s.MainMenu1);
    if (inputField) {
        SetColor(inputField->element()->Get<Image>(), s.Bacground);
        SetOutline(inputField->element()->Get<Outline>(), s.advancedNumCol);
    }
    if (copy) SetColor(copy->element()->Get<Image>(), s.advancedNumCol);
    SetColor(donetxt, s.sdonetxt);
    SetColor(donetxt2, s.sdonetxt);
    if (checkPencil) {
        SetSprite(pencilactiveimage, s.pencilactiveimage);
        SetColor(pencilactive, s.advancedNumCol);
    } else {
        SetSprite(Icons1, s.icon1);
        SetColor(pencilactive, s.Textcol);
    }
    SetColor(txtadd, s.addtxt);
}
