// The terms of use and the privacy policy, shipped with the game and shown in it: one document
// at a time over the menu, page by page (a heading and a paragraph from the localisation table,
// "<doc>_<n>_title" and "<doc>_<n>_text"), turned with Previous and Next. Its elements are made
// with the scene; it fills their texts.
#pragma once

#include "platform/Scene.h"

class LegalPage : public Component {
  public:
    enum class Document { Terms, Privacy };

    LegalPage();  // sets `intance`
    ~LegalPage() override;
    static LegalPage* intance;

    // ---- Set with the scene ----
    Label* title = nullptr;    // the document's name
    Label* heading = nullptr;  // the page's heading
    Label* body = nullptr;     // the page's paragraph
    Label* counter = nullptr;  // "2 / 6"
    Button* previous = nullptr;
    Button* next = nullptr;

    static constexpr int kMostPages = 20;
    static int PageCount(Document document);

    void Open(Document document);  // its first page, shown over the menu
    void Close();
    void Next();      // nothing on the last page
    void Previous();  // nothing on the first page
    bool IsOpen() const { return element()->activeSelf(); }
    Document document() const { return document_; }
    int page() const { return page_; }  // from 1

  private:
    void Show();

    Document document_ = Document::Terms;
    int page_ = 1;
};
