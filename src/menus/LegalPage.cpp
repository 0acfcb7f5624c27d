#include "menus/LegalPage.h"

#include <string>

#include "menus/LocalizationManager.h"

LegalPage* LegalPage::intance = nullptr;

namespace {

const char* Prefix(LegalPage::Document d) {
    return d == LegalPage::Document::Terms ? "terms_" : "privacy_";
}

}  // namespace

LegalPage::LegalPage() {
    intance = this;
}

LegalPage::~LegalPage() {
    if (intance == this) intance = nullptr;
}

// As many pages as the localisation files give the document (the English one has them all).
int LegalPage::PageCount(Document document) {
    static const std::string missing = LocalizationManager::Text("");
    int pages = 0;
    while (pages < kMostPages &&
           LocalizationManager::Text(Prefix(document) + std::to_string(pages + 1) + "_title") !=
               missing)
        ++pages;
    return pages;
}

void LegalPage::Open(Document document) {
    document_ = document;
    page_ = 1;
    Show();
    element()->SetActive(true);
}

void LegalPage::Close() {
    element()->SetActive(false);
}

void LegalPage::Next() {
    if (page_ >= PageCount(document_)) return;
    ++page_;
    Show();
}

void LegalPage::Previous() {
    if (page_ <= 1) return;
    --page_;
    Show();
}

void LegalPage::Show() {
    const std::string page = Prefix(document_) + std::to_string(page_);
    if (title)
        title->text = LocalizationManager::Text(document_ == Document::Terms ? "terms_of_use"
                                                                             : "privacy_policy");
    if (heading) heading->text = LocalizationManager::Text(page + "_title");
    if (body) body->text = LocalizationManager::Text(page + "_text");
    if (counter)
        counter->text = std::to_string(page_) + " / " + std::to_string(PageCount(document_));
    // Only the ways that lead somewhere: no Previous on the first page, no Next on the last.
    if (previous) previous->element()->SetActive(page_ > 1);
    if (next) next->element()->SetActive(page_ < PageCount(document_));
}
