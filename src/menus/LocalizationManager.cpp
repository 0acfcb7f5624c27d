#include "menus/LocalizationManager.h"

#include <cctype>
#include <optional>
#include <unordered_map>

#include "menus/BuiltInTexts.h"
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

namespace {

constexpr const char* kEnglishFile = "localizedText_en";

// The table of a packaged file, or nothing (and why, into *why) when it is missing or broken.
std::optional<std::unordered_map<std::string, std::string>> ReadTable(const std::string& fileName,
                                                                      std::string* why) {
    const IResources* resources = Runtime::Get().services.resources;
    std::optional<std::string> text = resources ? resources->LoadText(fileName) : std::nullopt;
    if (!text) {
        *why = "Cannot find localized text file: " + fileName;
        return std::nullopt;
    }
    std::optional<LocalizationData> data = LocalizationDataFromJson(*text);
    if (!data) {
        *why = "Cannot read localized text file: " + fileName;
        return std::nullopt;
    }
    std::unordered_map<std::string, std::string> table;
    // Keys are unique in our files; should one repeat, its first text stays.
    for (auto& item : data->items) table.emplace(std::move(item.key), std::move(item.value));
    return table;
}

}  // namespace

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    localizedText = {};
    std::string why;
    auto table = ReadTable(fileName, &why);
    if (table) {
        localizedText = std::move(*table);
        Runtime::Get().Log("Data loaded, dictionary contains: " +
                           std::to_string(localizedText.size()) + " entries");
    } else {
        Runtime::Get().Log(why);
    }
    // Behind the table, key by key: the English file, and behind that the texts built into
    // the game, so that a missing key or a broken file never shows a placeholder.
    englishText = {};
    if (fileName != kEnglishFile)
        if (auto english = ReadTable(kEnglishFile, &why)) englishText = std::move(*english);
    if (builtInText.empty())
        if (auto builtIn = LocalizationDataFromJson(BuiltInTexts()))
            for (auto& item : builtIn->items)
                builtInText.emplace(std::move(item.key), std::move(item.value));
    isReady = true;
}

std::string LocalizationManager::Text(const std::string& key) {
    if (instance) return instance->GetLocalizedValue(key);
    static const std::unordered_map<std::string, std::string> builtIn = [] {
        std::unordered_map<std::string, std::string> table;
        if (auto data = LocalizationDataFromJson(BuiltInTexts()))
            for (auto& item : data->items)
                table.emplace(std::move(item.key), std::move(item.value));
        return table;
    }();
    auto it = builtIn.find(key);
    return it != builtIn.end() ? it->second : "Localized text not found";
}

bool LocalizationManager::HasText(const std::string& text) const {
    for (const auto& [key, value] : localizedText)
        if (value == text) return true;
    return false;
}

namespace {

// Whether text is templ with each "{name}" standing for one or more characters.
bool Fills(std::string_view text, std::string_view templ) {
    const size_t open = templ.find('{');
    if (open == std::string_view::npos) return text == templ;
    const size_t close = templ.find('}', open);
    if (close == std::string_view::npos) return text == templ;
    if (text.substr(0, open) != templ.substr(0, open)) return false;
    const std::string_view rest = templ.substr(close + 1);
    for (size_t take = open + 1; take <= text.size(); ++take)
        if (Fills(text.substr(take), rest)) return true;
    return false;
}

}  // namespace

bool LocalizationManager::HasFilledText(const std::string& text) const {
    return FilledFrom(localizedText, text);
}

LocalizationManager::Table LocalizationManager::ReadFile(const std::string& fileName) {
    std::string why;
    auto table = ReadTable(fileName, &why);
    return table ? std::move(*table) : Table{};
}

bool LocalizationManager::FilledFrom(const Table& table, const std::string& text) {
    for (const auto& [key, value] : table) {
        if (value.find('{') == std::string::npos) continue;
        // A template must say something of its own: "{area}" alone would fit any text.
        size_t literal = 0;
        bool inField = false;
        for (char c : value) {
            if (c == '{' || c == '}')
                inField = c == '{';
            else if (!inField && c != ' ')
                ++literal;
        }
        if (literal >= 4 && Fills(text, value)) return true;
    }
    return false;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    for (const auto* table : {&localizedText, &englishText, &builtInText})
        if (auto it = table->find(key); it != table->end()) return it->second;
    return missingTextString;
}
