#include "app/SceneContrast.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"

double RelativeLuminance(const Color& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double ContrastRatio(const Color& a, const Color& b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

bool IsLargeText(float pixels, bool bold) {
    return pixels >= 48 || (bold && pixels >= 37.3f);
}

namespace {

Color Over(const Color& top, const Color& under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

// One thing the renderer paints, in its order: a plain rectangle, or a label.
struct Paint {
    const Element* element;
    const Image* image = nullptr;
    const Label* label = nullptr;
    Rect rect;
    bool disabled = false;  // inside a button that cannot be pressed
};

void Collect(const Element& e, bool disabled, std::vector<Paint>& out) {
    if (!e.activeSelf() || e.destroyed()) return;
    if (const Button* b = e.Get<Button>(); b && b->enabled && !b->interactable) disabled = true;
    const Rect rect = e.ScreenRect();
    for (auto& c : e.components()) {
        if (!c->enabled) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            out.push_back({&e, img, nullptr, rect, disabled});
        else if (auto* label = dynamic_cast<const Label*>(c.get()))
            out.push_back({&e, nullptr, label, rect, disabled});
    }
    for (auto& child : e.children()) Collect(*child, disabled, out);
}

std::string PathOf(const Element& e) {
    std::string path = e.name;
    for (const Element* p = e.parent(); p && p->parent(); p = p->parent())
        path = p->name + "/" + path;
    return path;
}

}  // namespace

std::vector<ContrastProblem> FindContrastProblems(Scene& scene, int* checked) {
    std::vector<Paint> paints;
    for (auto& child : scene.root().children()) Collect(*child, false, paints);
    const Vec2 screen = scene.screenSize();
    std::vector<ContrastProblem> problems;
    int count = 0;
    for (size_t i = 0; i < paints.size(); ++i) {
        const Paint& p = paints[i];
        if (!p.label || p.label->text.empty() || p.label->color.a <= 0 || p.disabled) continue;
        const Vec2 mid = p.rect.Center();
        if (p.rect.w <= 0 || mid.x < 0 || mid.y < 0 || mid.x >= screen.x || mid.y >= screen.y)
            continue;
        // Anything visible drawn later over the middle of the text hides or dims it.
        const bool covered = std::any_of(paints.begin() + i + 1, paints.end(), [&](const Paint& q) {
            return q.image && q.image->color.a > 0.02f && q.rect.Contains(mid);
        });
        if (covered) continue;
        Color backdrop{0, 0, 0, 1};  // the window is cleared to black
        for (size_t j = 0; j < i; ++j) {
            const Paint& q = paints[j];
            if (q.image && q.image->sprite.empty() && q.rect.Contains(mid))
                backdrop = Over(q.image->color, backdrop);
        }
        ++count;
        const Color text = Over(p.label->color, backdrop);
        const float pixels = p.label->fontSize * std::fabs(p.element->ToScreen().scale.y);
        const double needed = IsLargeText(pixels, p.label->bold) ? 3.0 : 4.5;
        const double ratio = ContrastRatio(text, backdrop);
        if (ratio + 1e-9 < needed)
            problems.push_back(
                {PathOf(*p.element), p.label->text, ratio, needed, p.label->color, backdrop});
    }
    if (checked) *checked = count;
    return problems;
}
