#include "menus/LegalPage.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/LocalizationManager.h"
#include "menus/MainMenu.h"
#include "platform/Runtime.h"
#include "platform/fakes/MemorySettingsStore.h"

namespace {

using Doc = LegalPage::Document;

struct LegalPageTest : testing::Test {
    MemorySettingsStore store;
    Runtime rt{Services{.store = &store}};
    LegalPage* page = nullptr;

    void SetUp() override {
        Element* layer = rt.scene().root().AddChild("legalPage");
        page = layer->Add<LegalPage>();
        page->title = layer->AddChild("title")->Add<Label>();
        page->heading = layer->AddChild("heading")->Add<Label>();
        page->body = layer->AddChild("body")->Add<Label>();
        page->counter = layer->AddChild("counter")->Add<Label>();
        page->previous = layer->AddChild("previous")->Add<Button>();
        page->next = layer->AddChild("next")->Add<Button>();
        layer->SetActive(false);
    }
    std::string Shown() const {
        return page->heading->text + " | " + page->counter->text +
               (page->previous->element()->activeSelf() ? " <" : "") +
               (page->next->element()->activeSelf() ? " >" : "");
    }
};

// Both documents come whole from the localisation table, page after page, and their pages are
// turned within bounds: no way back from the first, none on from the last.
TEST_F(LegalPageTest, ShowsEachDocumentPageByPageFromTheTexts) {
    ASSERT_EQ(LegalPage::PageCount(Doc::Terms), 5);
    ASSERT_EQ(LegalPage::PageCount(Doc::Privacy), 6);
    for (Doc doc : {Doc::Terms, Doc::Privacy}) {
        const std::string prefix = doc == Doc::Terms ? "terms_" : "privacy_";
        const int pages = LegalPage::PageCount(doc);
        page->Open(doc);
        EXPECT_TRUE(page->IsOpen());
        EXPECT_EQ(page->title->text,
                  LocalizationManager::Text(doc == Doc::Terms ? "terms_of_use" : "privacy_policy"));
        page->Previous();  // nothing before the first
        EXPECT_EQ(Shown(), LocalizationManager::Text(prefix + "1_title") + " | 1 / " +
                               std::to_string(pages) + " >");
        for (int n = 2; n <= pages + 1; ++n) page->Next();  // once past the last: nothing
        EXPECT_EQ(page->page(), pages);
        EXPECT_EQ(Shown(), LocalizationManager::Text(prefix + std::to_string(pages) + "_title") +
                               " | " + std::to_string(pages) + " / " + std::to_string(pages) +
                               " <");
        EXPECT_EQ(page->body->text,
                  LocalizationManager::Text(prefix + std::to_string(pages) + "_text"));
        page->Previous();
        EXPECT_EQ(page->page(), pages - 1);
        page->Close();
        EXPECT_FALSE(page->IsOpen());
    }
}

// The menu's two links open the page in the game, not a web address.
TEST_F(LegalPageTest, TheMenusLinksOpenThePage) {
    auto* menu = rt.scene().root().AddChild("menu")->Add<MainMenu>();
    menu->PrivacyPolicy();
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(page->document(), Doc::Privacy);
    page->Close();
    menu->TermsOfUse();
    EXPECT_EQ(page->document(), Doc::Terms);
    EXPECT_EQ(page->page(), 1);
}

}  // namespace
