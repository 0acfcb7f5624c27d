// Reports to the app-events service: activates the app when the game starts and when it comes
// back from the background, and logs app events with a value to sum.
#pragma once

#include <string>

#include "platform/Scene.h"

class FacebookAnalytics : public Component {
  public:
    FacebookAnalytics();  // sets `intance`
    ~FacebookAnalytics() override;

    // Values to sum, set with the scene (0 when not set); code never writes them.
    float numGold = 0;  // every app event except the four rewarded-video ones
    float rewv = 0;
    float rewv10 = 0;
    float rewv20 = 0;
    float rewv30 = 0;
    static FacebookAnalytics* intance;

    void Awake() override;  // activates the app, initialising the service first if needed
    // The app leaves (true) or regains (false) the foreground; called by the platform.
    void OnApplicationPause(bool paused);
    // Reports the day/night setting again, from the settings screen's day/night toggle.
    void ev();

    void rew();
    void rew10();
    void rew20();
    void rew30();
    void Pencilanaliticks();
    void CopiedLink();
    void Eriseranaliticks();
    void Backanaliticks();
    void LevelEasyanaliticks();
    void Levelnormalanaliticks();
    void LevelHardanaliticks();
    void LevelExpertanaliticks();
    void ThemStandrtanaliticks();
    void ThemeGreyanaliticks();
    void ThemeBalckanaliticks();
    void ThemeFluxkanaliticks();
    void HelpOnOff();
    void HelpNumbers();
    void HelpDayOrNight();

  private:
    // One app event with "mygame_purchased_item" set to this component's scene object.
    void LogAppEvent(const std::string& name, float valueToSum);
};
