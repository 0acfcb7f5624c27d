// The table of interface texts in the device language: loaded from one packaged file per
// language when the manager is created, answering look-ups by key.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/Scene.h"

class LocalizationManager : public Component {
  public:
    LocalizationManager();
    ~LocalizationManager() override;

    static LocalizationManager* instance;  // the manager in use (the first one created)

    // Replaces the table with the named packaged file ("localizedText_en"). A missing or
    // unreadable file leaves the table empty and the manager's readiness as it was.
    void LoadLocalizedText(const std::string& fileName);
    // The text of `key`, or "Localized text not found" when the table lacks it.
    std::string GetLocalizedValue(const std::string& key) const;
    bool GetIsReady() const { return isReady; }

    // The resource for a device language code ("ru", "es-MX", "esp", ...): Russian
    // "localizedText_ru", Spanish "localizedText_esp", any other "localizedText_en".
    static std::string FileForLanguage(const std::string& language);

    // Creation steps that need the scene object: a second manager removes its own object;
    // the first loads the table of the device language.
    void Awake() override;

  private:
    std::unordered_map<std::string, std::string> localizedText;
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
};
