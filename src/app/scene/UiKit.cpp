#include "app/scene/UiKit.h"

#include "menus/LocalizationManager.h"
#include "menus/LocalizedText.h"

const Color UiKit::kPaper = Color::Rgba8(0xff, 0xff, 0xff);
const Color UiKit::kInk = Color::Rgba8(0x26, 0x32, 0x38);
const Color UiKit::kMuted = Color::Rgba8(0x54, 0x6e, 0x7a);
const Color UiKit::kAccent = Color::Rgba8(0x1e, 0x63, 0xc8);
const Color UiKit::kEdge = Color::Rgba8(0xcf, 0xd8, 0xe3);
const Color UiKit::kDim = Color::Rgba8(0, 0, 0, 0x99);

Element* UiKit::Place(Element* parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    Element* e = parent->AddChild(name);
    e->anchorMin = e->anchorMax = anchor;
    e->pivot = pivot;
    e->anchoredPosition = position;
    e->sizeDelta = size;
    return e;
}

Element* UiKit::Span(Element* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 position, Vec2 size) {
    Element* e = parent->AddChild(name);
    e->anchorMin = anchorMin;
    e->anchorMax = anchorMax;
    e->pivot = {0.5f, 0.5f};
    e->anchoredPosition = position;
    e->sizeDelta = size;
    return e;
}

Element* UiKit::Layer(Element* parent, const std::string& name) {
    Element* e = parent->AddChild(name);
    e->Stretch();
    return e;
}

Image* UiKit::Bleed(Element* layer, Color color) {
    Element* e = Span(layer, layer->name + "Bleed", {0, 0}, {1, 1}, {0, 0}, {4000, 4000});
    auto* img = e->Add<Image>();
    img->color = color;
    return img;
}

Image* UiKit::Panel(Element* e, Color color, float radius, bool outlined) {
    auto* img = e->Add<Image>();
    img->color = color;
    img->cornerRadius = radius;
    if (outlined) {
        auto* o = e->Add<Outline>();
        o->effectColor = kEdge;
        o->effectDistance = {2, -2};
    }
    return img;
}

Label* UiKit::Text(Element* e, const std::string& text, float size, Color color, TextAlign align,
                   bool bold) {
    auto* l = e->Add<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->alignment = align;
    l->bold = bold;
    return l;
}

Label* UiKit::Localized(Element* e, const std::string& key, float size, Color color,
                        TextAlign align, bool bold) {
    // The table is loaded when the manager is created, before any screen is built, so the
    // text is right from the first picture; LocalizedText sets the same text on the first frame.
    const LocalizationManager* texts = LocalizationManager::instance;
    Label* l = Text(e, texts ? texts->GetLocalizedValue(key) : key, size, color, align, bold);
    e->Add<LocalizedText>()->key = key;
    return l;
}

Button* UiKit::TextButton(Element* parent, const std::string& name, const std::string& key,
                          Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
    Element* e = Place(parent, name, anchor, {0.5f, 0.5f}, position, size);
    Panel(e, kAccent, size.y / 2.5f);
    auto* b = e->Add<Button>();
    if (!key.empty()) {
        Element* caption = Layer(e, name + "Text");
        Localized(caption, key, fontSize, kPaper, TextAlign::Center, true);
    }
    return b;
}

Button* UiKit::IconButton(Element* parent, const std::string& name, const std::string& glyph,
                          Vec2 anchor, Vec2 position, float side) {
    Element* e = Place(parent, name, anchor, {0.5f, 0.5f}, position, {side, side});
    Panel(e, kPaper, side / 2);
    auto* b = e->Add<Button>();
    Element* g = Layer(e, name + "Glyph");
    Text(g, glyph, side * 0.5f, kAccent, TextAlign::Center, true);
    return b;
}

Toggle* UiKit::ToggleRow(Element* parent, const std::string& name, const std::string& key, float y,
                         float width) {
    Element* row = Place(parent, name + "Row", {0.5f, 1}, {0.5f, 1}, {0, y}, {width, 84});
    Element* caption =
        Place(row, name + "Caption", {0, 0.5f}, {0, 0.5f}, {24, 0}, {width - 180, 84});
    Localized(caption, key, 30, kInk, TextAlign::MiddleLeft);
    Element* sw = Place(row, name, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {110, 56});
    Panel(sw, kEdge, 28);
    auto* t = sw->Add<Toggle>();
    // The knob shows the state: the knob's label is kept in step by the scene's layout.
    Element* knob = Place(sw, name + "Knob", {0, 0.5f}, {0, 0.5f}, {4, 0}, {48, 48});
    Panel(knob, kPaper, 24);
    return t;
}

Image* UiKit::Icon(Element* parent, const std::string& name, Color tint, float inset) {
    Element* e = parent->AddChild(name);
    e->Stretch(inset);
    auto* img = e->Add<Image>();
    img->color = tint;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Image* UiKit::LeadingIcon(Button* b, float side) {
    Element* e = b->element();
    Element* place = Place(e, e->name + "Icon", {0, 0.5f}, {0, 0.5f}, {16, 0}, {side, side});
    // The caption keeps the button's middle, clear of the picture on either side, so that a
    // long one in another language never runs over it (the scene's layout fits its size).
    if (Element* caption = e->Find(e->name + "Text")) caption->sizeDelta.x = -2 * (side + 20);
    return Icon(place, e->name + "Picture", kPaper, 0);
}

Label* UiKit::CaptionOf(Button* b) {
    if (!b || !b->element()) return nullptr;
    Element* c = b->element()->Find(b->element()->name + "Text");
    return c ? c->Get<Label>() : nullptr;
}
