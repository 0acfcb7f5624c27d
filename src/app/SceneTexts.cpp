#include "app/SceneTexts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Scene.h"

namespace {

bool IsNumberMark(char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == ':' || c == '/' || c == '+' || c == '-' ||
           c == '(' || c == ')' || c == '%' || c == '.' || c == ',';
}

struct Shown {
    const Element* element;
    const Label* label;
    Rect rect;
};

void Collect(const Element& e, std::vector<const Element*>& out) {
    if (!e.activeSelf() || e.destroyed()) return;
    out.push_back(&e);
    for (auto& child : e.children()) Collect(*child, out);
}

std::string PathOf(const Element& e) {
    std::string path = e.name;
    for (const Element* p = e.parent(); p && p->parent(); p = p->parent())
        path = p->name + "/" + path;
    return path;
}

bool Within(const Element& e, const Element& ancestor) {
    for (const Element* p = &e; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

int Pixels(const Element& e, const Label& l) {
    return static_cast<int>(std::lround(l.fontSize * std::fabs(e.ToScreen().scale.y)));
}

// The button whose caption the label is: the button's child "<button>Text".
const Element* ButtonOf(const Element& e) {
    const Element* p = e.parent();
    if (p && p->Get<Button>() && e.name == p->name + "Text") return p;
    return nullptr;
}

// Where the glyphs of a label are drawn on the screen (pixels from the lower left): its text's
// box placed in the label's rectangle by the alignment, and the inked part of that box. The
// alignments run row by row from the upper left, three to a row.
Rect InkOnScreen(const Rect& r, TextAlign align, const TextLayout& t) {
    const int a = static_cast<int>(align);
    const float column = static_cast<float>(a % 3), row = static_cast<float>(a / 3);
    const float left = r.x + (r.w - static_cast<float>(t.boxWidth)) * column / 2;
    const float top = r.y + r.h - (r.h - static_cast<float>(t.boxHeight)) * row / 2;
    const float inkTop = top - static_cast<float>(t.inkY);
    return {left + static_cast<float>(t.inkX), inkTop - static_cast<float>(t.inkHeight),
            static_cast<float>(t.inkWidth), static_cast<float>(t.inkHeight)};
}

// Glyphs that share at least a pixel each way: rounding of the places aside, they touch.
bool InkMeets(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return a.w > 0 && b.w > 0 && w >= 1 && h >= 1;
}

}  // namespace

bool IsNumberOrLink(const std::string& text) {
    if (text.find("://") != std::string::npos) return true;
    // An address shown without its scheme, "host.example/path": one word whose part before the
    // first '/' names a host.
    const size_t slash = text.find('/');
    if (slash != std::string::npos && text.find(' ') == std::string::npos &&
        text.substr(0, slash).find('.') != std::string::npos)
        return true;
    return std::all_of(text.begin(), text.end(), IsNumberMark);
}

std::string WithoutNumbers(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!IsNumberMark(c)) out += c;
    return out;
}

std::string WithoutNumbersAround(const std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsNumberMark);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsNumberMark).base();
    return first < last ? std::string(first, last) : std::string();
}

std::vector<TextProblem> FindTextProblems(Scene& scene, const MeasureText& measure,
                                          const std::function<bool(const std::string&)>& localised,
                                          int* checked, const Element* within) {
    std::vector<const Element*> elements;
    for (auto& child : scene.root().children())
        if (child->name != "adOverlay") Collect(*child, elements);
    const Vec2 screen = scene.screenSize();
    std::vector<Shown> shown;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = *elements[i];
        const Label* l = e.Get<Label>();
        if (!l || !l->enabled || l->text.empty() || l->color.a <= 0) continue;
        if (within && &e != within && !Within(e, *within)) continue;
        const Rect r = e.ScreenRect();
        const Vec2 mid = r.Center();
        if (r.w <= 0 || mid.x < 0 || mid.y < 0 || mid.x >= screen.x || mid.y >= screen.y) continue;
        // Something opaque enough drawn later over its middle hides it.
        const bool covered =
            std::any_of(elements.begin() + i + 1, elements.end(), [&](const Element* q) {
                const Image* img = q->Get<Image>();
                return img && img->enabled && img->color.a > 0.5f && !Within(*q, e) &&
                       q->ScreenRect().Contains(mid);
            });
        if (!covered) shown.push_back({&e, l, r});
    }

    std::vector<TextProblem> problems;
    // Captions of buttons that sit side by side (children of one parent), for their sizes.
    std::map<const Element*, int> largestCaption;
    for (const Shown& s : shown)
        if (const Element* b = ButtonOf(*s.element); b && b->parent()) {
            int& px = largestCaption[b->parent()];
            px = std::max(px, Pixels(*s.element, *s.label));
        }
    std::vector<Rect> inks;  // of each shown text, in its order
    for (const Shown& s : shown) {
        const std::string& text = s.label->text;
        // A table text with numbers round it.
        const std::string bare = WithoutNumbers(text), around = WithoutNumbersAround(text);
        if (!IsNumberOrLink(text) && !localised(text) && !(!bare.empty() && localised(bare)) &&
            !(!around.empty() && localised(around)))
            problems.push_back({PathOf(*s.element), text, "not localised", ""});
        const int px = Pixels(*s.element, *s.label);
        const int wrap = static_cast<int>(std::floor(s.rect.w));
        const TextLayout t = measure(text, px, s.label->bold, wrap);
        inks.push_back(InkOnScreen(s.rect, s.label->alignment, t));
        if (t.brokenWord) problems.push_back({PathOf(*s.element), text, "word broken", ""});
        if (t.missingGlyph) problems.push_back({PathOf(*s.element), text, "missing glyph", ""});
        // One line may stand taller than a tight box (it is centred on it); more lines may not.
        const bool tooTall = t.lines > 1 && t.height > s.rect.h + 0.25f * px;
        if (tooTall || t.width > s.rect.w + 1)
            problems.push_back({PathOf(*s.element), text,
                                "overflows " + std::to_string(t.width) + "x" +
                                    std::to_string(t.height) + " in " +
                                    std::to_string(static_cast<int>(s.rect.w)) + "x" +
                                    std::to_string(static_cast<int>(s.rect.h)),
                                ""});
        if (const Element* b = ButtonOf(*s.element); b && b->parent()) {
            const int largest = largestCaption[b->parent()];
            if (px < 0.8f * largest)
                problems.push_back({PathOf(*s.element), text,
                                    "smaller than its siblings " + std::to_string(px) + " px, " +
                                        std::to_string(largest) + " px",
                                    ""});
        }
    }
    // Two texts drawn into each other: each pair once, in drawing order.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (InkMeets(inks[i], inks[j]))
                problems.push_back({PathOf(*shown[i].element), shown[i].label->text, "overlap",
                                    PathOf(*shown[j].element)});
    if (checked) *checked = static_cast<int>(shown.size());
    return problems;
}
