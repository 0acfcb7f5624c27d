#include "themes/ThemeManager.h"

ThemeManager* ThemeManager::intance = nullptr;

ThemeManager::ThemeManager() { intance = this; }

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

void ThemeManager::Start() {}
void ThemeManager::SwitchThem(int) {}
void ThemeManager::changethems(int) {}
void ThemeManager::buttonswitch() {}
void ThemeManager::pencilclick() {}
void ThemeManager::StartTimer() {}
void ThemeManager::UpdateTheme() {}
void ThemeManager::SetUpToggle() {}
void ThemeManager::ChooseScheme(int) {}
