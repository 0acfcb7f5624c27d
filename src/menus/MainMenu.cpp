#include "menus/MainMenu.h"

#include "platform/ILightSensor.h"
#include "platform/Runtime.h"

MainMenu* MainMenu::intance = nullptr;
int MainMenu::runningClocks_ = 0;

MainMenu::MainMenu() { intance = this; }

MainMenu::~MainMenu() {
    if (intance == this) intance = nullptr;
}

void MainMenu::Start() {}
void MainMenu::PauseGame() {}
void MainMenu::PauseClick() {}
void MainMenu::ResumeGame(bool) {}
void MainMenu::OnInterstitialShown() { ResumeGame(false); }
void MainMenu::UpdateTimeUI() {}
void MainMenu::UpdateModeUI() {}
Task MainMenu::UpdateTime() { return RunClock(); }
Task MainMenu::RunClock() { co_return; }
Task MainMenu::AspectRoutine() { co_return; }
Task MainMenu::LoadBanner() { co_return; }
void MainMenu::newgame() {}
void MainMenu::OpenNewMenu() {}
void MainMenu::CloseNewMenu() {}
void MainMenu::StartTutorialGame() {}
void MainMenu::StartEasyGame() {}
void MainMenu::StartMediumGame() {}
void MainMenu::StartHardGame() {}
void MainMenu::StartExpertGame() {}
void MainMenu::changeLVl() {}
void MainMenu::RestartGame() {}
void MainMenu::ShowRestOfNumTogleE() {}
void MainMenu::dayOrNightToggleE() {}
void MainMenu::TermsOfUse() {}
void MainMenu::PrivacyPolicy() {}
void MainMenu::SetupToggles() {}
