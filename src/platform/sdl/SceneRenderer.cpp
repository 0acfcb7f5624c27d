#include "platform/sdl/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

void CopyTinted(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, Color c, double angle,
                SDL_FPoint center) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
    if (angle == 0)
        SDL_RenderCopyF(r, t, nullptr, &dst);
    else
        SDL_RenderCopyExF(r, t, nullptr, &dst, angle, &center, SDL_FLIP_NONE);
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

SceneRenderer::~SceneRenderer() {
    for (auto& [k, c] : text_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : circles_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : sprites_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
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
    void Float(float v) { Bytes(&v, sizeof v); }
    void Colour(const Color& c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    void Text(const std::string& s) {
        size_t n = s.size();
        Bytes(&n, sizeof n);
        Bytes(s.data(), n);
    }
};

void HashElement(const Element& e, Hasher& h) {
    if (!e.activeSelf() || e.destroyed()) return;
    bool drawn = false;
    for (auto& c : e.components()) {
        if (!c->enabled) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get())) {
            h.Bytes("I", 1);
            h.Colour(Tinted(e, img->color));
            h.Text(img->sprite);
            h.Float(img->cornerRadius);
            h.Bytes(&img->preserveAspect, 1);
            drawn = true;
        } else if (auto* l = dynamic_cast<const Label*>(c.get())) {
            h.Bytes("L", 1);
            h.Colour(l->color);
            h.Text(l->text);
            h.Float(l->fontSize);
            h.Bytes(&l->alignment, sizeof l->alignment);
            h.Bytes(&l->bold, 1);
            drawn = true;
        } else if (auto* o = dynamic_cast<const Outline*>(c.get())) {
            h.Bytes("O", 1);
            h.Colour(o->effectColor);
            h.Float(o->effectDistance.x);
            h.Float(o->effectDistance.y);
        }
    }
    if (drawn) {  // the order of drawn elements counts too, as FNV is order-sensitive
        Rect r = e.ScreenRect();
        Xform x = e.ToScreen();
        for (float v : {r.x, r.y, r.w, r.h, x.scale.x, x.scale.y, e.ScreenRotation()}) h.Float(v);
    }
    for (auto& child : e.children()) HashElement(*child, h);
}
}  // namespace

uint64_t SceneRenderer::Fingerprint(const Scene& scene) {
    Hasher h;
    Vec2 s = scene.screenSize();
    h.Float(s.x);
    h.Float(s.y);
    HashElement(const_cast<Scene&>(scene).root(), h);
    return h.h;
}

const Element* SceneRenderer::FindCover(const Scene& scene) const {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return nullptr;
    float screenHeight = scene.screenSize().y;
    const Element* cover = nullptr;
    std::function<void(const Element&)> visit = [&](const Element& e) {
        if (!e.activeSelf() || e.destroyed()) return;
        for (auto& c : e.components()) {
            if (!c->enabled) continue;
            auto* img = dynamic_cast<const Image*>(c.get());
            if (!img) {
                if (dynamic_cast<const Label*>(c.get())) break;  // drawn before any image
                continue;
            }
            // The first thing this element draws is its image: it covers the window when it
            // is an unturned, opaque rectangle over every pixel with no rounded corner.
            if (img->sprite.empty() && e.ScreenRotation() == 0 &&
                Channel(Tinted(e, img->color).a) == 255) {
                SDL_FRect d = ToWindow(e.ScreenRect(), screenHeight);
                int x0 = static_cast<int>(std::lround(d.x));
                int y0 = static_cast<int>(std::lround(d.y));
                int x1 = static_cast<int>(std::lround(d.x + d.w));
                int y1 = static_cast<int>(std::lround(d.y + d.h));
                int w = x1 - x0, h = y1 - y0;
                int r = w > 0 && h > 0 ? std::clamp(static_cast<int>(std::lround(
                                                        img->cornerRadius *
                                                        std::fabs(e.ToScreen().scale.y))),
                                                    0, std::min(w, h) / 2)
                                       : 1;
                if (r == 0 && x0 <= 0 && y0 <= 0 && x1 >= outW && y1 >= outH) cover = &e;
            }
            break;
        }
        for (auto& child : e.children()) visit(*child);
    };
    for (auto& child : const_cast<Scene&>(scene).root().children()) visit(*child);
    return cover;
}

void SceneRenderer::Draw(const Scene& scene) {
    ++draw_;
    cover_ = FindCover(scene);
    if (!cover_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    float h = scene.screenSize().y;
    for (auto& child : const_cast<Scene&>(scene).root().children()) DrawElement(*child, h);
    Evict();
}

void SceneRenderer::DrawElement(const Element& e, float screenHeight) {
    if (!e.activeSelf() || e.destroyed()) return;
    if (cover_ == &e) cover_ = nullptr;
    for (auto& c : e.components()) {
        if (!c->enabled || cover_) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            DrawImage(e, *img, screenHeight);
        else if (auto* label = dynamic_cast<const Label*>(c.get()))
            DrawLabel(e, *label, screenHeight);
    }
    for (auto& child : e.children()) DrawElement(*child, screenHeight);
}

void SceneRenderer::DrawImage(const Element& e, const Image& img, float screenHeight) {
    Color color = Tinted(e, img.color);
    const Outline* outline = e.Get<Outline>();
    if (outline && !outline->enabled) outline = nullptr;
    if (color.a <= 0 && !outline) return;
    Xform x = e.ToScreen();
    SDL_FRect dst = ToWindow(e.ScreenRect(), screenHeight);
    if (dst.w <= 0 || dst.h <= 0) return;
    double angle = -e.ScreenRotation();  // scene angles turn anticlockwise, SDL's clockwise
    SDL_FPoint center{e.pivot.x * dst.w, (1 - e.pivot.y) * dst.h};

    if (img.sprite.empty() && angle == 0) {
        // A plain or rounded rectangle. Its outline is the same shape grown by the outline's
        // distance, drawn behind it: one shape instead of four offset copies.
        float radius = img.cornerRadius * std::fabs(x.scale.y);
        if (outline) {
            float dx = std::fabs(outline->effectDistance.x * x.scale.x);
            float dy = std::fabs(outline->effectDistance.y * x.scale.y);
            SDL_FRect grown{dst.x - dx, dst.y - dy, dst.w + 2 * dx, dst.h + 2 * dy};
            // Under an opaque shape only the ring around it shows: the board's frame would
            // otherwise fill its whole area twice.
            SDL_Rect cross[2];
            bool opaque = Channel(color.a) == 255;
            if (opaque) OpaqueCross(dst, radius, cross);
            FillRounded(grown, radius > 0 ? radius + std::max(dx, dy) : 0, outline->effectColor,
                        opaque ? cross : nullptr, opaque ? 2 : 0);
        }
        if (color.a > 0) FillRounded(dst, radius, color);
        return;
    }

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
    if (outline)  // the picture's silhouette, four times, offset diagonally
        for (SDL_FPoint o : OutlineOffsets(*outline, {x.scale.x, x.scale.y})) {
            SDL_FRect d{dst.x + o.x, dst.y + o.y, dst.w, dst.h};
            CopyTinted(renderer_, tex, d, outline->effectColor, angle, center);
        }
    if (color.a > 0) CopyTinted(renderer_, tex, dst, color, angle, center);
}

void SceneRenderer::Fill(const SDL_Rect& r, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    // An opaque fill needs no blending: the software renderer then writes the pixels at once.
    Uint8 a = Channel(color.a);
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), a);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::FillExcept(SDL_Rect r, Color color, const SDL_Rect* holes, int holeCount) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect in;
    if (holeCount == 0) {
        Fill(r, color);
    } else if (!SDL_IntersectRect(&r, &holes[0], &in)) {
        FillExcept(r, color, holes + 1, holeCount - 1);
    } else {  // the parts above, below, left and right of the hole
        const SDL_Rect parts[4] = {
            {r.x, r.y, r.w, in.y - r.y},
            {r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h)},
            {r.x, in.y, in.x - r.x, in.h},
            {in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h},
        };
        for (const SDL_Rect& p : parts) FillExcept(p, color, holes + 1, holeCount - 1);
    }
}

void SceneRenderer::OpaqueCross(SDL_FRect dst, float radius, SDL_Rect cross[2]) {
    int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
    int x1 = static_cast<int>(std::lround(dst.x + dst.w)),
        y1 = static_cast<int>(std::lround(dst.y + dst.h));
    int w = x1 - x0, h = y1 - y0;
    int r = w > 0 && h > 0
                ? std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2)
                : 0;
    cross[0] = {x0, y0 + r, w, h - 2 * r};
    cross[1] = {x0 + r, y0, w - 2 * r, h};
}

void SceneRenderer::FillRounded(SDL_FRect dst, float radius, Color color, const SDL_Rect* holes,
                                int holeCount) {
    // Whole pixels, so that the fills and the corners meet without seams or overlaps.
    int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
    int x1 = static_cast<int>(std::lround(dst.x + dst.w)),
        y1 = static_cast<int>(std::lround(dst.y + dst.h));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2);
    Cached* disc = r > 0 ? Circle(r) : nullptr;
    if (!disc) {
        FillExcept({x0, y0, w, h}, color, holes, holeCount);
        return;
    }
    FillExcept({x0, y0 + r, w, h - 2 * r}, color, holes, holeCount);  // the middle band
    FillExcept({x0 + r, y0, w - 2 * r, r}, color, holes, holeCount);  // between upper corners
    FillExcept({x0 + r, y1 - r, w - 2 * r, r}, color, holes, holeCount);
    SDL_SetTextureColorMod(disc->texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(disc->texture, Channel(color.a));
    const SDL_Rect quads[4][2] = {
        {{0, 0, r, r}, {x0, y0, r, r}},
        {{r, 0, r, r}, {x1 - r, y0, r, r}},
        {{0, r, r, r}, {x0, y1 - r, r, r}},
        {{r, r, r, r}, {x1 - r, y1 - r, r, r}},
    };
    for (auto& q : quads) SDL_RenderCopy(renderer_, disc->texture, &q[0], &q[1]);
}

void SceneRenderer::DrawLabel(const Element& e, const Label& label, float screenHeight) {
    if (label.text.empty() || label.color.a <= 0) return;
    Xform x = e.ToScreen();
    SDL_FRect box = ToWindow(e.ScreenRect(), screenHeight);
    int px = static_cast<int>(std::lround(label.fontSize * std::fabs(x.scale.y)));
    if (px < 1 || box.w <= 0) return;
    int column = AlignColumn(label.alignment);
    int wrap = static_cast<int>(std::floor(box.w));
    Cached* t = Text(label.text, px, label.bold, wrap, column, label.color);
    if (!t) return;
    float left = box.x + (box.w - t->w) * column / 2.0f;
    float top = box.y + (box.h - t->h) * AlignRow(label.alignment) / 2.0f;
    // Whole pixels keep glyphs sharp.
    SDL_FRect dst{std::round(left), std::round(top), static_cast<float>(t->w),
                  static_cast<float>(t->h)};
    if (const Outline* o = e.Get<Outline>(); o && o->enabled)
        for (SDL_FPoint off : OutlineOffsets(*o, {x.scale.x, x.scale.y})) {
            Cached* shadow = Text(label.text, px, label.bold, wrap, column, o->effectColor);
            if (!shadow) break;
            SDL_FRect d{dst.x + off.x, dst.y + off.y, dst.w, dst.h};
            SDL_SetTextureAlphaMod(shadow->texture, Channel(o->effectColor.a));
            SDL_RenderCopyF(renderer_, shadow->texture, nullptr, &d);
        }
    // Text is rendered in its colour already: only the alpha is modulated.
    SDL_SetTextureAlphaMod(t->texture, Channel(label.color.a));
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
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
        } else if (log_) {
            log_->Line("sprite " + name +
                       " could not be loaded: " + (safe ? IMG_GetError() : "bad name"));
        }
        it = sprites_.emplace(name, c).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

TTF_Font* SceneRenderer::Font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path =
        resourcesDir_ + (bold ? "/fonts/Roboto-Bold.ttf" : "/fonts/Roboto-Regular.ttf");
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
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
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), fg, static_cast<Uint32>(std::max(0, wrap)));
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Cached c{t, s->w, s->h, draw_};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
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
