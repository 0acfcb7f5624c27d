#include "menus/LocalizationManager.h"

#include <cctype>

#include "menus/LocalizationData.h"
#include "platform/IResources.h"
#include "platform/ISystemLanguage.h"
#include "platform/Runtime.h"

LocalizationManager* LocalizationManager::instance = nullptr;

LocalizationManager::LocalizationManager() {
    if (!instance) instance = this;
}

LocalizationManager::~LocalizationManager() {
    if (instance == this) instance = nullptr;
}

void LocalizationManager::Awake() {
    // A second manager gives way to the first, which keeps its table.
    if (instance != this) {
        Runtime::Get().scene().Destroy(element());
        return;
    }
    const ISystemLanguage* language = Runtime::Get().services.language;
    LoadLocalizedText(FileForLanguage(language ? language->Language() : ""));
    // The game has one scene for its whole life, so the manager outlives every load of it
    // without being marked.
}

std::string LocalizationManager::FileForLanguage(const std::string& language) {
    std::string code;
    for (char c : language) {
        if (c == '-' || c == '_' || c == '.') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "ru" || code == "rus" || code == "russian") return "localizedText_ru";
    if (code == "es" || code == "esp" || code == "spa" || code == "spanish")
        return "localizedText_esp";
    return "localizedText_en";
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText = {};
    const IResources* resources = Runtime::Get().services.resources;
    std::optional<std::string> text = resources ? resources->LoadText(fileName) : std::nullopt;
    if (!text) {
        Runtime::Get().Log("Cannot find localized text file: " + fileName);
        return;
    }
    std::optional<LocalizationData> data = LocalizationDataFromJson(*text);
    if (!data) {
        Runtime::Get().Log("Cannot read localized text file: " + fileName);
        return;
    }
    for (auto& item : data->items) {
        // Keys are unique in our files; should one repeat, its first text stays.
        localizedText.emplace(std::move(item.key), std::move(item.value));
    }
    Runtime::Get().Log("Data loaded, dictionary contains: " + std::to_string(localizedText.size()) +
                       " entries");
    isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it != localizedText.end() ? it->second : missingTextString;
}
