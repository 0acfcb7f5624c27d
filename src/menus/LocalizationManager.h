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
    // unreadable file leaves the table empty; the manager is ready either way, since keys it
    // lacks come from the English file and then from the texts built into the game.
    void LoadLocalizedText(const std::string& fileName);
    // The text of `key`: the table's, else the English file's, else the built-in English one;
    // "Localized text not found" for a key none of them knows.
    std::string GetLocalizedValue(const std::string& key) const;
    // Whether `text` is the text of some key of the table, as shown (for the driver's check).
    bool HasText(const std::string& text) const;
    // Whether `text` is a text of the table with its fields ("{digit}", ...) filled in, each
    // with something (the explain control's sentences, built from the table's parts).
    bool HasFilledText(const std::string& text) const;
    using Table = std::unordered_map<std::string, std::string>;
    static bool FilledFrom(const Table& table, const std::string& text);  // the same on a table
    // The table of a packaged file, empty when it is missing or broken: for looking at the
    // texts of a language other than the one in use.
    static Table ReadFile(const std::string& fileName);
    bool GetIsReady() const { return isReady; }
    // GetLocalizedValue of the manager in use, or the built-in English text without one.
    static std::string Text(const std::string& key);

    // The resource for a device language code ("ru", "es-MX", "esp", ...): Russian
    // "localizedText_ru", Spanish "localizedText_esp", any other "localizedText_en".
    static std::string FileForLanguage(const std::string& language);

    // Creation steps that need the scene object: a second manager removes its own object;
    // the first loads the table of the device language.
    void Awake() override;

  private:
    std::unordered_map<std::string, std::string> localizedText;
    std::unordered_map<std::string, std::string> englishText;  // behind a table of another language
    std::unordered_map<std::string, std::string> builtInText;  // behind both
    bool isReady = false;
    std::string missingTextString = "Localized text not found";
};
