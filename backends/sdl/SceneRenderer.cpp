#include "backends/sdl/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ILog.h"
#include "platform/Scene.h"

namespace {
// Beyond these many entries, textures unused in the latest draw are dropped after it. A colour
// animation makes a new text texture per frame, so the text cache stays near this size.
constexpr size_t kMaxText = 256;
constexpr size_t kMaxCircles = 64;

// The tint a button lays over its own graphic, as the usual UI toolkits do: darker while a
// finger is down, greyed and half transparent when it does not react.
constexpr float kPressedTint = 0.78f;
constexpr float kDisabledTint = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Scene pixels (origin lower left, y up) to window pixels (origin upper left, y down).
SDL_FRect ToWindow(Rect r, float screenHeight) {
    return {r.x, screenHeight - (r.y + r.h), r.w, r.h};
}

Color Tinted(const Element& e, Color c) {
    if (const Button* b = e.Get<Button>(); b && b->enabled) {
        if (!b->interactable) {
            c = {c.r * kDisabledTint, c.g * kDisabledTint, c.b * kDisabledTint,
                 c.a * kDisabledAlpha};
        } else if (b->pressed()) {
            c = {c.r * kPressedTint, c.g * kPressedTint, c.b * kPressedTint, c.a};
        }
    }
    return c;
}

// Offsets of the four copies an outline draws behind its graphic.
std::vector<SDL_FPoint> OutlineOffsets(const Outline& o, Vec2 scale) {
    float dx = o.effectDistance.x * scale.x;
    float dy = o.effectDistance.y * scale.y;
    return {{dx, -dy}, {dx, dy}, {-dx, -dy}, {-dx, dy}};  // window y runs down
}

int AlignColumn(TextAlign a) {  // 0 left, 1 centre, 2 right
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return 0;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return 2;
        default:
            return 1;
    }
}

int AlignRow(TextAlign a) {  // 0 top, 1 middle, 2 bottom
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return 0;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 2;
        default:
            return 1;
    }
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string resourcesDir, ILog* log)
    : renderer_(renderer), resourcesDir_(std::move(resourcesDir)), log_(log) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, 0xffffffffu);
        white_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
}

void SceneRenderer::SetSurface(SDL_Surface* surface) {
    surface_ = surface && surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface) ? surface
                                                                                        : nullptr;
}

SceneRenderer::~SceneRenderer() {
    for (auto& [k, c] : text_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : circles_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : sprites_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    for (FontFile& file : fontFiles_) SDL_free(file.data);  // after the fonts that read it
    if (white_) SDL_DestroyTexture(white_);
}

namespace {
// FNV-1a over the bytes of what is drawn.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Rect(const SDL_Rect& r) {
        for (int v : {r.x, r.y, r.w, r.h}) Value(v);
    }
    void Colour(const SDL_Color& c) {
        for (Uint8 v : {c.r, c.g, c.b, c.a}) Value(v);
    }
};

SDL_Color Rgba(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The whole pixels a rectangle of window pixels takes, as the fills and corners are drawn.
SDL_Rect Snap(SDL_FRect f) {
    int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    int x1 = static_cast<int>(std::lround(f.x + f.w)),
        y1 = static_cast<int>(std::lround(f.y + f.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

int SnapRadius(const SDL_Rect& r, float radius) {
    if (r.w <= 0 || r.h <= 0) return 0;
    return std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(r.w, r.h) / 2);
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// SDL_HasIntersection, inline: the culling pass asks it for every item and occluder.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h && a.w > 0 &&
           a.h > 0 && b.w > 0 && b.h > 0;
}

bool Inside(const SDL_Rect& in, const SDL_Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
}

// The pixels an opaque shape's plain fills paint, which hide all beneath them: the middle
// band and the middle column (one rectangle when the corners are square).
int OpaqueCross(const SDL_Rect& r, int radius, SDL_Rect cross[2]) {
    cross[0] = {r.x, r.y + radius, r.w, r.h - 2 * radius};
    cross[1] = {r.x + radius, r.y, r.w - 2 * radius, r.h};
    return radius == 0 ? 1 : 2;
}

// Every pixel a texture copy may touch, turned or not; a pixel of slack for SDL's rounding.
SDL_Rect CopyBounds(const SDL_FRect& d, double angle, SDL_FPoint c) {
    float x0 = d.x, y0 = d.y, x1 = d.x + d.w, y1 = d.y + d.h;
    if (angle != 0) {
        const double rad = angle * std::numbers::pi / 180;
        const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
        const float px = d.x + c.x, py = d.y + c.y;
        x0 = y0 = INFINITY;
        x1 = y1 = -INFINITY;
        for (SDL_FPoint p : {SDL_FPoint{d.x, d.y}, SDL_FPoint{d.x + d.w, d.y},
                             SDL_FPoint{d.x, d.y + d.h}, SDL_FPoint{d.x + d.w, d.y + d.h}}) {
            float x = px + (p.x - px) * cs - (p.y - py) * sn;
            float y = py + (p.x - px) * sn + (p.y - py) * cs;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    const int slack = angle != 0 ? 2 : 1;
    int l = static_cast<int>(std::floor(x0)) - slack, t = static_cast<int>(std::floor(y0)) - slack;
    int r = static_cast<int>(std::ceil(x1)) + slack, b = static_cast<int>(std::ceil(y1)) + slack;
    return {l, t, r - l, b - t};
}

// The smallest rectangle that holds every pixel of a 32-bit surface that is not wholly clear;
// the whole surface when it has no alpha, empty when it is all clear.
SDL_Rect Ink(const SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return {0, 0, s->w, s->h};
    const Uint32 alpha = s->format->Amask;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & alpha) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = y;
            }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
}  // namespace

struct SceneRenderer::Place {
    Rect local;  // Element::LocalRect
    Xform toScreen;
    Rect screen;     // Element::ScreenRect
    float rotation;  // Element::ScreenRotation
    bool root;
};

SceneRenderer::Painted SceneRenderer::Draw(const Scene& scene, Redraw how) {
    ++draw_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    output_ = {0, 0, outW, outH};
    items_.clear();
    copies_.clear();
    holes_.clear();
    float h = scene.screenSize().y;
    const Element& root = const_cast<Scene&>(scene).root();
    const Place top{root.LocalRect(), {}, {}, root.rotation.z, true};
    for (auto& child : root.children()) Collect(*child, top, h);
    Cull();
    shownNow_.clear();
    for (const Item& item : items_)
        if (item.shown) shownNow_.push_back({item.hash, item.bounds});

    const bool same = hasShown_ && SDL_RectEquals(&shownOutput_, &output_);
    long long changedArea = 1ll * output_.w * output_.h;
    if (how != Redraw::Whole && same) {
        Changed();
        if (damageRects_.empty()) {
            damage_ = {};
            Evict();
            return Painted::Nothing;
        }
        changedArea = 0;
        for (const SDL_Rect& r : damageRects_) changedArea += 1ll * r.w * r.h;
    }
    // A change over much of the window is drawn whole: the clips save little there.
    const bool part =
        how == Redraw::Damaged && same && 2 * changedArea < 1ll * output_.w * output_.h;
    if (part) {
        damage_ = {};
        for (const SDL_Rect& r : damageRects_) {
            damage_ = Union(damage_, r);
            Paint(&r);
        }
    } else {
        damage_ = output_;
        damageRects_.assign(1, output_);
        Paint(nullptr);
    }
    shown_.swap(shownNow_);
    shownOutput_ = output_;
    hasShown_ = true;
    Evict();
    return part ? Painted::Part : Painted::Whole;
}

void SceneRenderer::Collect(const Element& e, const Place& parent, float screenHeight) {
    if (!e.activeSelf() || e.destroyed()) return;
    // Element::ToScreen and ScreenRect walk up to the root, and LocalRect too: a walk down
    // that carries the parent's place along costs a small part of that, with Element's own
    // steps, so the same floats. A canvas, a grid's cell and the root's children are left to
    // Element.
    Place at;
    const GridLayout* grid = e.parent() ? e.parent()->Get<GridLayout>() : nullptr;
    const CanvasScaler* canvas = parent.root ? e.Get<CanvasScaler>() : nullptr;
    if (parent.root || canvas || (grid && grid->enabled))
        at.local = e.LocalRect();
    else
        at.local = e.RectIn(parent.local);
    at.toScreen = canvas ? e.ToScreen() : e.ToScreenFrom(parent.toScreen, at.local);
    at.screen = Element::ScreenBounds(at.toScreen, at.local);
    at.rotation = e.rotation.z + parent.rotation;
    at.root = false;
    for (auto& c : e.components()) {
        if (!c->enabled) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            CollectImage(e, at, *img, screenHeight);
        else if (auto* label = dynamic_cast<const Label*>(c.get()))
            CollectLabel(e, at, *label, screenHeight);
    }
    for (auto& child : e.children()) Collect(*child, at, screenHeight);
}

void SceneRenderer::CollectImage(const Element& e, const Place& at, const Image& img,
                                 float screenHeight) {
    const SDL_Color color = Rgba(Tinted(e, img.color));
    const Outline* outline = e.Get<Outline>();
    if (outline && !outline->enabled) outline = nullptr;
    // Fully transparent paint changes no pixel.
    if (outline && outline->effectColor.a <= 0) outline = nullptr;
    if (color.a == 0 && !outline) return;
    const Xform& x = at.toScreen;
    SDL_FRect dst = ToWindow(at.screen, screenHeight);
    if (dst.w <= 0 || dst.h <= 0) return;
    double angle = -at.rotation;  // scene angles turn anticlockwise, SDL's clockwise
    SDL_FPoint center{e.pivot.x * dst.w, (1 - e.pivot.y) * dst.h};
    Item item;
    Hasher hash;

    if (img.sprite.empty() && angle == 0) {
        // A plain or rounded rectangle. Its outline is the same shape grown by the outline's
        // distance, drawn behind it: one shape instead of four offset copies.
        item.shape = true;
        float radius = img.cornerRadius * std::fabs(x.scale.y);
        if (color.a > 0) {
            item.rect = Snap(dst);
            item.radius = SnapRadius(item.rect, radius);
            item.color = color;
        }
        if (outline) {
            float dx = std::fabs(outline->effectDistance.x * x.scale.x);
            float dy = std::fabs(outline->effectDistance.y * x.scale.y);
            item.ring = Snap({dst.x - dx, dst.y - dy, dst.w + 2 * dx, dst.h + 2 * dy});
            item.ringRadius = SnapRadius(item.ring, radius > 0 ? radius + std::max(dx, dy) : 0);
            item.ringColor = Rgba(outline->effectColor);
        }
        if (Empty(item.rect) && Empty(item.ring)) return;
        item.bounds = Union(item.rect, item.ring);
        hash.Value('S');
        hash.Rect(item.rect);
        hash.Value(item.radius);
        hash.Colour(item.color);
        hash.Rect(item.ring);
        hash.Value(item.ringRadius);
        hash.Colour(item.ringColor);
    } else {
        SDL_Texture* tex = white_;
        if (!img.sprite.empty()) {
            Cached* s = Sprite(img.sprite);
            if (!s) return;
            tex = s->texture;
            if (img.preserveAspect && s->w > 0 && s->h > 0) {
                float fit = std::min(dst.w / s->w, dst.h / s->h);
                float w = s->w * fit, h = s->h * fit;
                dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
                center = {e.pivot.x * w, (1 - e.pivot.y) * h};
            }
        }
        if (!tex) return;
        item.exact = false;  // scaled (a sprite, the 1x1 white) or turned
        item.copiesBegin = static_cast<uint32_t>(copies_.size());
        if (outline) {  // the picture's silhouette, four times, offset diagonally
            const SDL_Color oc = Rgba(outline->effectColor);
            for (SDL_FPoint o : OutlineOffsets(*outline, {x.scale.x, x.scale.y}))
                copies_.push_back(
                    {tex, {dst.x + o.x, dst.y + o.y, dst.w, dst.h}, oc, angle, center});
        }
        if (color.a > 0) copies_.push_back({tex, dst, color, angle, center});
        item.copiesEnd = static_cast<uint32_t>(copies_.size());
        hash.Value('P');
        hash.Text(img.sprite);
    }
    for (uint32_t i = item.copiesBegin; i < item.copiesEnd; ++i) {
        const Copy& c = copies_[i];
        item.bounds = Union(item.bounds, CopyBounds(c.dst, c.angle, c.center));
        for (float v : {c.dst.x, c.dst.y, c.dst.w, c.dst.h, c.center.x, c.center.y}) hash.Value(v);
        hash.Value(c.angle);
        hash.Colour(c.mod);
    }
    item.hash = hash.h;
    items_.push_back(item);
}

void SceneRenderer::CollectLabel(const Element& e, const Place& at, const Label& label,
                                 float screenHeight) {
    if (label.text.empty() || Channel(label.color.a) == 0) return;
    const Xform& x = at.toScreen;
    SDL_FRect box = ToWindow(at.screen, screenHeight);
    int px = static_cast<int>(std::lround(label.fontSize * std::fabs(x.scale.y)));
    if (px < 1 || box.w <= 0) return;
    int column = AlignColumn(label.alignment);
    int wrap = static_cast<int>(std::floor(box.w));
    Cached* t = Text(label.text, px, label.bold, wrap, column, label.color);
    if (!t) return;
    float left = box.x + (box.w - t->w) * column / 2.0f;
    float top = box.y + (box.h - t->h) * AlignRow(label.alignment) / 2.0f;
    // Whole pixels keep glyphs sharp.
    const SDL_FPoint corner{std::round(left), std::round(top)};
    // A texture holds only the inked part of its text's box, placed where it lies in the box.
    // The software renderer takes a copy's place in whole pixels, cut towards zero: the box's
    // place is cut first, so that every glyph pixel lands where a copy of the whole box puts it.
    auto place = [&corner](const Cached& c, SDL_FPoint off) {
        return SDL_FRect{std::trunc(corner.x + off.x) + static_cast<float>(c.ink.x),
                         std::trunc(corner.y + off.y) + static_cast<float>(c.ink.y),
                         static_cast<float>(c.ink.w), static_cast<float>(c.ink.h)};
    };
    Item item;
    item.copiesBegin = static_cast<uint32_t>(copies_.size());
    // Text is rendered in its colour already: only the alpha is modulated.
    if (const Outline* o = e.Get<Outline>(); o && o->enabled && Channel(o->effectColor.a) > 0)
        for (SDL_FPoint off : OutlineOffsets(*o, {x.scale.x, x.scale.y})) {
            Cached* shadow = Text(label.text, px, label.bold, wrap, column, o->effectColor);
            if (!shadow) break;
            if (shadow->texture)
                copies_.push_back({shadow->texture,
                                   place(*shadow, off),
                                   {255, 255, 255, Channel(o->effectColor.a)}});
        }
    if (t->texture)
        copies_.push_back({t->texture, place(*t, {0, 0}), {255, 255, 255, Channel(label.color.a)}});
    item.copiesEnd = static_cast<uint32_t>(copies_.size());
    if (item.copiesEnd == item.copiesBegin) return;  // a text of blanks
    Hasher hash;
    hash.Value('T');
    hash.Text(label.text);
    for (int v : {px, wrap, column, static_cast<int>(label.bold)}) hash.Value(v);
    hash.Colour(Rgba(label.color));
    if (const Outline* o = e.Get<Outline>(); o && o->enabled) hash.Colour(Rgba(o->effectColor));
    for (uint32_t i = item.copiesBegin; i < item.copiesEnd; ++i) {
        const Copy& c = copies_[i];
        item.bounds = Union(item.bounds, CopyBounds(c.dst, 0, {}));
        for (float v : {c.dst.x, c.dst.y}) hash.Value(v);
    }
    item.hash = hash.h;
    items_.push_back(item);
}

void SceneRenderer::Cull() {
    // Back to front: `occluders_` holds the opaque rectangles drawn after the item at hand,
    // none inside another. Small ones rarely hide anything and would only lengthen the list.
    constexpr int kMinOccluderArea = 256;
    occluders_.clear();
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.shown = Overlap(item.bounds, output_) &&
                     std::none_of(occluders_.begin(), occluders_.end(),
                                  [&](const SDL_Rect& o) { return Inside(item.bounds, o); });
        if (!item.shown || !item.shape) continue;
        item.holesBegin = static_cast<uint32_t>(holes_.size());
        for (const SDL_Rect& o : occluders_)
            if (Overlap(o, item.bounds)) holes_.push_back(o);
        item.holesEnd = static_cast<uint32_t>(holes_.size());
        if (Empty(item.rect) || item.color.a != 255) continue;
        SDL_Rect cross[2];
        int n = OpaqueCross(item.rect, item.radius, cross);
        for (int k = 0; k < n; ++k) {
            const SDL_Rect& c = cross[k];
            if (Empty(c) || c.w * c.h < kMinOccluderArea) continue;
            if (std::any_of(occluders_.begin(), occluders_.end(),
                            [&](const SDL_Rect& o) { return Inside(c, o); }))
                continue;
            std::erase_if(occluders_, [&](const SDL_Rect& o) { return Inside(o, c); });
            occluders_.push_back(c);
        }
    }
}

void SceneRenderer::Changed() {
    damageRects_.clear();
    // The items both draws share at the start and at the end are the same and in the same
    // order. Between them the two lists are matched up in order, each item with an equal one
    // near its place; an item only one of them has (new, gone, changed) damages its pixels.
    // Any other pixel lies under the same items in the same order, so comes out as it did.
    const size_t n0 = shown_.size(), n1 = shownNow_.size();
    size_t head = 0;
    while (head < n0 && head < n1 && shown_[head].hash == shownNow_[head].hash) ++head;
    size_t tail = 0;
    while (tail < n0 - head && tail < n1 - head &&
           shown_[n0 - 1 - tail].hash == shownNow_[n1 - 1 - tail].hash)
        ++tail;
    const size_t end0 = n0 - tail, end1 = n1 - tail;
    constexpr size_t kLookAhead = 8;  // items inserted or removed together, as a digit's label
    size_t i = head, j = head;
    while (i < end0 && j < end1) {
        if (shown_[i].hash == shownNow_[j].hash) {
            ++i, ++j;
            continue;
        }
        size_t gone = 0, added = 0;
        for (size_t d = 1; d <= kLookAhead && gone + added == 0; ++d) {
            if (i + d < end0 && shown_[i + d].hash == shownNow_[j].hash)
                gone = d;
            else if (j + d < end1 && shown_[i].hash == shownNow_[j + d].hash)
                added = d;
        }
        if (gone + added == 0) gone = added = 1;  // one item changed
        for (; gone > 0; --gone) Damage(shown_[i++].bounds);
        for (; added > 0; --added) Damage(shownNow_[j++].bounds);
    }
    while (i < end0) Damage(shown_[i++].bounds);
    while (j < end1) Damage(shownNow_[j++].bounds);
    // Beyond a few dozen places a change is all over the picture: one rectangle around it.
    constexpr size_t kMaxRects = 32;
    if (damageRects_.size() > kMaxRects) {
        SDL_Rect all{};
        for (const SDL_Rect& r : damageRects_) all = Union(all, r);
        damageRects_.assign(1, all);
    }
    // A copy that cannot be clipped exactly is drawn whole, inside one rectangle; growing a
    // rectangle may take in more of them.
    for (bool grown = !damageRects_.empty(); grown;) {
        grown = false;
        for (size_t k = 0; k < damageRects_.size() && !grown; ++k)
            for (const Item& item : items_)
                if (item.shown && !item.exact && Overlap(item.bounds, damageRects_[k]) &&
                    !Inside(item.bounds, damageRects_[k])) {
                    const SDL_Rect r = Union(damageRects_[k], item.bounds);
                    damageRects_.erase(damageRects_.begin() + static_cast<long>(k));
                    Damage(r);
                    grown = true;
                    break;
                }
    }
    std::erase_if(damageRects_, [this](SDL_Rect& r) {
        SDL_Rect onScreen{};
        if (!SDL_IntersectRect(&r, &output_, &onScreen)) return true;
        r = onScreen;
        return false;
    });
}

void SceneRenderer::Damage(SDL_Rect r) {
    if (Empty(r)) return;
    // Joined with a rectangle when the one around both paints few pixels that neither does:
    // the cells of a row make one strip, but a row and a column stay two.
    constexpr long long kSlack = 4096;
    auto area = [](const SDL_Rect& a) { return Empty(a) ? 0ll : 1ll * a.w * a.h; };
    for (size_t k = 0; k < damageRects_.size();) {
        const SDL_Rect& d = damageRects_[k];
        SDL_Rect both{};
        SDL_IntersectRect(&d, &r, &both);
        const long long covered = area(d) + area(r) - area(both);
        const SDL_Rect u = Union(d, r);
        if (area(u) - covered > kSlack + covered / 4) {
            ++k;
            continue;
        }
        r = u;  // and then with whatever else it now comes close to
        damageRects_[k] = damageRects_.back();
        damageRects_.pop_back();
        k = 0;
    }
    damageRects_.push_back(r);
}

void SceneRenderer::Paint(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(renderer_, clip);
    clip_ = clip;
    // Black where nothing opaque will be drawn. A fill, not SDL_RenderClear, which would
    // ignore the clip.
    if (clip) {
        clipOccluders_.clear();
        for (const SDL_Rect& o : occluders_)
            if (Overlap(o, *clip)) clipOccluders_.push_back(o);
        FillExcept(*clip, {0, 0, 0, 255}, clipOccluders_.data(),
                   static_cast<int>(clipOccluders_.size()));
    } else {
        FillExcept(output_, {0, 0, 0, 255}, occluders_.data(), static_cast<int>(occluders_.size()));
    }
    for (const Item& item : items_)
        if (item.shown && (!clip || Overlap(item.bounds, *clip))) PaintItem(item);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = nullptr;
    if (surface_) SDL_RenderFlush(renderer_);  // all of it in the surface, like the fills
}

void SceneRenderer::PaintItem(const Item& item) {
    const SDL_Rect* holes = holes_.data() + item.holesBegin;
    const int holeCount = static_cast<int>(item.holesEnd - item.holesBegin);
    if (!Empty(item.ring)) {
        // Under an opaque shape only the ring around it shows: the board's frame would
        // otherwise fill its whole area twice.
        std::vector<SDL_Rect> ringHoles(holes, holes + holeCount);
        if (!Empty(item.rect) && item.color.a == 255) {
            SDL_Rect cross[2];
            int n = OpaqueCross(item.rect, item.radius, cross);
            ringHoles.insert(ringHoles.begin(), cross, cross + n);
        }
        FillRounded(item.ring, item.ringRadius, item.ringColor, ringHoles.data(),
                    static_cast<int>(ringHoles.size()));
    }
    if (!Empty(item.rect)) FillRounded(item.rect, item.radius, item.color, holes, holeCount);
    for (uint32_t i = item.copiesBegin; i < item.copiesEnd; ++i) {
        const Copy& c = copies_[i];
        SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(c.texture, c.mod.a);
        if (c.angle == 0)
            SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.dst);
        else
            SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dst, c.angle, &c.center,
                              SDL_FLIP_NONE);
    }
}

void SceneRenderer::Fill(const SDL_Rect& r, SDL_Color color) {
    if (r.w <= 0 || r.h <= 0 || color.a == 0) return;
    if (color.a == 255 && surface_) {
        // Straight into the pixels: SDL's own fill streams past the cache, which suits long
        // rows but makes a board of small cells about ten times slower.
        SDL_Rect in;
        if (!SDL_IntersectRect(&r, clip_ ? clip_ : &output_, &in)) return;
        SDL_RenderFlush(renderer_);  // what was drawn before lies under the fill
        const Uint32 pixel = SDL_MapRGBA(surface_->format, color.r, color.g, color.b, 255);
        auto* row = static_cast<Uint8*>(surface_->pixels) + in.y * surface_->pitch + in.x * 4;
        for (int y = 0; y < in.h; ++y, row += surface_->pitch)
            std::fill_n(reinterpret_cast<Uint32*>(row), in.w, pixel);
        return;
    }
    // An opaque fill needs no blending: the software renderer then writes the pixels at once.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &r);
}

void SceneRenderer::FillExcept(SDL_Rect r, SDL_Color color, const SDL_Rect* holes, int holeCount) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect in;
    while (holeCount > 0 && !SDL_IntersectRect(&r, &holes[0], &in)) ++holes, --holeCount;
    if (holeCount == 0) {
        Fill(r, color);
        return;
    }
    // The parts above, below, left and right of the hole.
    const SDL_Rect parts[4] = {
        {r.x, r.y, r.w, in.y - r.y},
        {r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h)},
        {r.x, in.y, in.x - r.x, in.h},
        {in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h},
    };
    for (const SDL_Rect& p : parts) FillExcept(p, color, holes + 1, holeCount - 1);
}

void SceneRenderer::FillRounded(SDL_Rect r, int radius, SDL_Color color, const SDL_Rect* holes,
                                int holeCount) {
    if (Empty(r) || color.a == 0) return;
    Cached* disc = radius > 0 ? Circle(radius) : nullptr;
    if (!disc) {
        FillExcept(r, color, holes, holeCount);
        return;
    }
    const int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, w = r.w, h = r.h;
    FillExcept({x0, y0 + radius, w, h - 2 * radius}, color, holes, holeCount);  // middle band
    FillExcept({x0 + radius, y0, w - 2 * radius, radius}, color, holes, holeCount);
    FillExcept({x0 + radius, y1 - radius, w - 2 * radius, radius}, color, holes, holeCount);
    SDL_SetTextureColorMod(disc->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(disc->texture, color.a);
    const int q = radius;
    const SDL_Rect quads[4][2] = {
        {{0, 0, q, q}, {x0, y0, q, q}},
        {{q, 0, q, q}, {x1 - q, y0, q, q}},
        {{0, q, q, q}, {x0, y1 - q, q, q}},
        {{q, q, q, q}, {x1 - q, y1 - q, q, q}},
    };
    for (auto& quad : quads) SDL_RenderCopy(renderer_, disc->texture, &quad[0], &quad[1]);
}

SceneRenderer::Cached* SceneRenderer::Circle(int radius) {
    if (auto it = circles_.find(radius); it != circles_.end()) {
        it->second.lastUsed = draw_;
        return &it->second;
    }
    int size = 2 * radius;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Each pixel's coverage of the disc, measured from its centre, gives an edge one pixel
    // wide: smooth corners without multisampling.
    auto* pixels = static_cast<Uint32*>(s->pixels);
    int pitch = s->pitch / 4;
    float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            pixels[y * pitch + x] =
                (static_cast<Uint32>(std::lround(cover * 255)) << 24) | 0x00ffffffu;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return &(circles_[radius] = Cached{t, size, size, draw_});
}

SceneRenderer::Cached* SceneRenderer::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        Cached c;
        // Sprite names come from the scene's code; a name that climbs out of the resources
        // folder is refused all the same.
        bool safe = name.find("..") == std::string::npos && name.front() != '/';
        if (safe)
            c.texture = IMG_LoadTexture(renderer_, (resourcesDir_ + "/" + name + ".png").c_str());
        if (c.texture) {
            SDL_QueryTexture(c.texture, nullptr, nullptr, &c.w, &c.h);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            // Icons are drawn at many sizes from one picture: filtered, their edges stay smooth.
            SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        } else if (log_) {
            log_->Line("sprite " + name +
                       " could not be loaded: " + (safe ? IMG_GetError() : "bad name"));
        }
        it = sprites_.emplace(name, c).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

SceneRenderer::Layout SceneRenderer::Measure(const std::string& text, int px, bool bold, int wrap) {
    Layout out;
    TTF_Font* font = px > 0 ? Font(px, bold) : nullptr;
    if (!font) return out;
    auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    // Each character (decoded from UTF-8; blanks and line breaks aside) in the font's glyphs.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        Uint32 c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (c > ' ' && !TTF_GlyphIsProvided32(font, c)) out.missingGlyph = true;
        i += n;
    }
    std::string line;
    auto endLine = [&] {
        out.width = std::max(out.width, width(line));
        ++out.lines;
        line.clear();
    };
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = text.find_first_of(" \n", at);
        const std::string word =
            text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (wrap > 0 && width(word) > wrap) out.brokenWord = true;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (!line.empty() && wrap > 0 && width(joined) > wrap) {
            endLine();
            line = word;
        } else {
            line = joined;
        }
        if (end == std::string::npos) break;
        if (text[end] == '\n') endLine();
        at = end + 1;
    }
    endLine();
    out.height = out.lines * TTF_FontLineSkip(font);
    if (const Cached* drawn = Text(text, px, bold, wrap, 1, Color{1, 1, 1, 1})) {
        out.boxWidth = drawn->w;
        out.boxHeight = drawn->h;
        out.inkX = drawn->ink.x;
        out.inkY = drawn->ink.y;
        out.inkWidth = drawn->ink.w;
        out.inkHeight = drawn->ink.h;
    }
    return out;
}

TTF_Font* SceneRenderer::Font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path =
        resourcesDir_ + (bold ? "/fonts/Roboto-Bold.ttf" : "/fonts/Roboto-Regular.ttf");
    // Each size opens the file's bytes held in memory: a font opened on the file itself
    // reads it in small seeks and reads for every glyph it renders, about five times slower.
    FontFile& file = fontFiles_[bold];
    if (!file.data && !file.tried) {
        file.tried = true;
        file.data = static_cast<Uint8*>(SDL_LoadFile(path.c_str(), &file.size));
    }
    TTF_Font* f = file.data ? TTF_OpenFontRW(
                                  SDL_RWFromConstMem(file.data, static_cast<int>(file.size)), 1, px)
                            : nullptr;
    if (!f && log_ && !fontMissingLogged_) {
        fontMissingLogged_ = true;
        log_->Line("font " + path + " could not be opened: " + TTF_GetError());
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_NONE);
    return fonts_[key] = f;
}

SceneRenderer::Cached* SceneRenderer::Text(const std::string& text, int px, bool bold, int wrap,
                                           int align, Color color) {
    SDL_Color fg{Channel(color.r), Channel(color.g), Channel(color.b), 255};
    uint32_t rgb = (uint32_t{fg.r} << 16) | (uint32_t{fg.g} << 8) | fg.b;
    TextKey key{text, px, bold, wrap, align, rgb};
    if (auto it = text_.find(key); it != text_.end()) {
        it->second.lastUsed = draw_;
        return &it->second;
    }
    TTF_Font* font = Font(px, bold);
    if (!font) return nullptr;
    // Rendered in the label's colour; the label's alpha is applied by modulation at each copy.
    TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg,
                                                    static_cast<Uint32>(std::max(0, wrap)));
    if (!s) return nullptr;
    // Only the inked part is kept: most of a digit's box is clear, and each copy of the text
    // would read every clear pixel again. Clear pixels change nothing they are drawn over.
    Cached c{nullptr, s->w, s->h, draw_, Ink(s)};
    if (!Empty(c.ink)) {
        SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(s->pixels) + c.ink.y * s->pitch + c.ink.x * 4, c.ink.w, c.ink.h, 32,
            s->pitch, s->format->format);
        if (inked) c.texture = SDL_CreateTextureFromSurface(renderer_, inked);
        SDL_FreeSurface(inked);
        if (!c.texture) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(s);
    return &(text_[key] = c);
}

void SceneRenderer::Evict() {
    auto drop = [this](auto& cache, size_t limit) {
        if (cache.size() <= limit) return;
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.lastUsed < draw_) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(text_, kMaxText);
    drop(circles_, kMaxCircles);
}
