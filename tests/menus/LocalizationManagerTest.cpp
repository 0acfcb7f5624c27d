#include "menus/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/FileResources.h"

#include "platform/FrameTiming.h"
#include "platform/Runtime.h"
#include "platform/fakes/FakeSystemLanguage.h"
#include "platform/fakes/MemoryResources.h"
#include "platform/fakes/RecordingLog.h"

namespace {

constexpr const char* kThree =
    R"({"items":[{"key":"a","value":"Alpha"},{"key":"b","value":"Beta"},{"key":"c","value":"Gamma"}]})";

struct Rig {
    MemoryResources resources;
    RecordingLog log;
    FakeSystemLanguage language;
    std::unique_ptr<Runtime> rt;

    explicit Rig(std::string lang = "en") : language(std::move(lang)) {
        resources.Add("localizedText_en", R"({"items":[{"key":"hello","value":"Hello"}]})");
        resources.Add("localizedText_ru", R"({"items":[{"key":"hello","value":"Привет"}]})");
        resources.Add("localizedText_esp", R"({"items":[{"key":"hello","value":"Hola"}]})");
        Services s;
        s.resources = &resources;
        s.log = &log;
        s.language = &language;
        rt = std::make_unique<Runtime>(s);
    }
    LocalizationManager* Add(const char* name = "localization") {
        return rt->scene().root().AddChild(name)->Add<LocalizationManager>();
    }
};

TEST(LocalizationManager, FileFollowsTheDeviceLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "localizedText_en"},   {"ru", "localizedText_ru"},     {"ru-RU", "localizedText_ru"},
        {"es", "localizedText_esp"},  {"es_MX", "localizedText_esp"}, {"ES", "localizedText_esp"},
        {"de", "localizedText_en"},   {"", "localizedText_en"},       {"eso", "localizedText_en"},
        {"esp", "localizedText_esp"}, {"rus", "localizedText_ru"},
    };
    for (auto [lang, file] : cases)
        EXPECT_EQ(LocalizationManager::FileForLanguage(lang), file) << lang;
}

TEST(LocalizationManager, CreationLoadsTheDeviceLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"es", "Hola"}, {"ru", "Привет"}, {"de", "Hello"}};
    for (auto [lang, text] : cases) {
        Rig rig(lang);
        LocalizationManager* m = rig.Add();
        EXPECT_EQ(LocalizationManager::instance, m);
        EXPECT_TRUE(m->GetIsReady());
        EXPECT_EQ(m->GetLocalizedValue("hello"), text) << lang;
    }
}

TEST(LocalizationManager, LoadFillsTheTableAndLogsItsSize) {
    Rig rig;
    rig.resources.Add("three", kThree);
    LocalizationManager* m = rig.Add();
    rig.log.Take();
    m->LoadLocalizedText("three");
    EXPECT_EQ(rig.log.Take(),
              std::vector<std::string>{"Data loaded, dictionary contains: 3 entries"});
    EXPECT_EQ(m->GetLocalizedValue("a"), "Alpha");
    EXPECT_EQ(m->GetLocalizedValue("b"), "Beta");
    EXPECT_EQ(m->GetLocalizedValue("c"), "Gamma");
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");  // a key it lacks: the English file's
    EXPECT_EQ(m->GetLocalizedValue(""), "Localized text not found");
}

TEST(LocalizationManager, RepeatedKeyKeepsItsFirstText) {
    Rig rig;
    rig.resources.Add("twice",
                      R"({"items":[{"key":"a","value":"one"},{"key":"a","value":"two"}]})");
    LocalizationManager* m = rig.Add();
    m->LoadLocalizedText("twice");
    EXPECT_EQ(m->GetLocalizedValue("a"), "one");
}

// An English file that is missing or not a table of texts leaves the game with the texts
// built into it: the labels never show a placeholder.
TEST(LocalizationManager, ABrokenEnglishFileGivesTheBuiltInTexts) {
    const char* bad[] = {
        "",
        "not json",
        R"([{"key":"a","value":"b"}])",
        R"({"items":{"key":"a","value":"b"}})",
        R"({"items":[{"key":"a"}]})",
        R"({"items":[{"key":"a","value":3}]})",
        R"({"items":["a"]})",
        R"({"items":[{"key":"a","value":"b"}])",
    };
    for (const char* text : bad) {
        Rig rig;
        rig.resources.texts.clear();
        rig.resources.Add("localizedText_en", text);
        LocalizationManager* m = rig.Add();
        EXPECT_TRUE(m->GetIsReady()) << text;
        EXPECT_EQ(m->GetLocalizedValue("a"), "Localized text not found") << text;
        EXPECT_EQ(m->GetLocalizedValue("link_copied"), "Link copied") << text;
    }
    Rig rig;
    rig.resources.texts.clear();
    LocalizationManager* m = rig.Add();
    EXPECT_TRUE(m->GetIsReady());
    EXPECT_EQ(m->GetLocalizedValue("easy_field"), "Easy");
}

// A language file that lacks a key, is cut short or is missing falls back key by key: to the
// English file, then to the built-in texts.
TEST(LocalizationManager, AKeyMissingFromALanguageTakesTheEnglishText) {
    struct Case {
        const char* russian;  // nullptr: no file
        const char* english;
        const char* key;
        const char* expected;
    } cases[] = {
        {R"({"items":[{"key":"hello","value":"Привет"}]})",
         R"({"items":[{"key":"bye","value":"Bye"}]})", "hello", "Привет"},
        {R"({"items":[{"key":"hello","value":"Привет"}]})",
         R"({"items":[{"key":"bye","value":"Bye"}]})", "bye", "Bye"},
        {R"({"items":[{"key":"hello","value":"При)", R"({"items":[{"key":"bye","value":"Bye"}]})",
         "bye", "Bye"},
        {nullptr, R"({"items":[{"key":"bye","value":"Bye"}]})", "bye", "Bye"},
        {R"({"items":[]})", "", "link_copied", "Link copied"},
        {R"({"items":[]})", R"({"items":[{"key":"bye","value":"Bye"}]})", "link_copied",
         "Link copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.russian ? c.russian : "no file") + " / " + c.key);
        Rig rig("ru");
        rig.resources.texts.clear();
        if (c.russian) rig.resources.Add("localizedText_ru", c.russian);
        rig.resources.Add("localizedText_en", c.english);
        LocalizationManager* m = rig.Add();
        EXPECT_EQ(m->GetLocalizedValue(c.key), c.expected);
    }
}

TEST(LocalizationManager, ExtraMembersAreIgnored) {
    Rig rig;
    rig.resources.Add("extra", R"({"version":2,"items":[{"key":"a","value":"b","note":"x"}]})");
    LocalizationManager* m = rig.Add();
    m->LoadLocalizedText("extra");
    EXPECT_EQ(m->GetLocalizedValue("a"), "b");
}

// A sentence built from the table's templates counts as the table's own; a field stands for
// some text, never for none, and a template of fields alone fits nothing.
TEST(LocalizationManager, AFilledInTemplateIsTheTablesText) {
    const LocalizationManager::Table table = {{"where", "Where to look: {area}."},
                                              {"single", "{In_house}, {digit} can only go here."},
                                              {"bare", "{area}"},
                                              {"plain", "Hello"}};
    struct Case {
        const char* text;
        bool filled;
    };
    const Case cases[] = {
        {"Where to look: column 1.", true},
        {"In box 5, 7 can only go here.", true},
        {"Where to look: .", false},
        {"Where to look: column 1", false},
        {"In box 5, 7 can only go there.", false},
        {"anything at all", false},
        {"Hello", false},  // no field: the exact texts are HasText's
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::FilledFrom(table, c.text), c.filled) << c.text;
}

TEST(LocalizationManager, SecondManagerRemovesItself) {
    Rig rig;
    LocalizationManager* first = rig.Add("first");
    Element* second = rig.rt->scene().root().AddChild("second");
    second->Add<LocalizationManager>();
    EXPECT_EQ(LocalizationManager::instance, first);
    rig.rt->Frame(FrameDeltaAt60(0));
    EXPECT_EQ(rig.rt->scene().Find("second"), nullptr);
    EXPECT_EQ(LocalizationManager::instance, first);
    EXPECT_EQ(first->GetLocalizedValue("hello"), "Hello");
}

TEST(LocalizationManager, InstanceIsClearedWithItsManager) {
    Rig rig;
    LocalizationManager* m = rig.Add();
    rig.rt->scene().DestroyImmediate(m->element());
    EXPECT_EQ(LocalizationManager::instance, nullptr);
}

// The three files the game ships: each loads, holds the keys the code asks for, and has
// the same keys as the others, each once and with a text.
TEST(LocalizationManager, ShippedFilesHoldEveryKey) {
    const auto root = std::filesystem::path(SUDOKU_SOURCE_RESOURCES);
    FileResources files(root);
    const char* codeKeys[] = {"tutorial_field", "easy_field",   "normal_field",
                              "hard_field",     "expert_field", "step"};
    std::set<std::string> englishKeys;
    for (const char* lang : {"en", "ru", "es"}) {
        const std::string file = LocalizationManager::FileForLanguage(lang);
        const std::optional<std::string> text = files.LoadText(file);
        ASSERT_TRUE(text) << file;

        std::set<std::string> keys;
        const nlohmann::json doc = nlohmann::json::parse(*text);
        for (const auto& item : doc["items"]) {
            const std::string key = item["key"];
            EXPECT_TRUE(keys.insert(key).second) << file << " repeats " << key;
            EXPECT_FALSE(item["value"].get<std::string>().empty()) << file << " " << key;
        }
        if (englishKeys.empty()) englishKeys = keys;
        EXPECT_EQ(keys, englishKeys) << file;

        Services s;
        s.resources = &files;
        Runtime rt(s);
        auto* m = rt.scene().root().AddChild("localization")->Add<LocalizationManager>();
        m->LoadLocalizedText(file);
        ASSERT_TRUE(m->GetIsReady()) << file;
        for (const char* key : codeKeys)
            EXPECT_NE(m->GetLocalizedValue(key), "Localized text not found") << file << " " << key;
    }
}

}  // namespace
