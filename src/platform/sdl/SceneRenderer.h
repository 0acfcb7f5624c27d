// Draws the scene model with an SDL_Renderer: images as rectangles (rounded or not) or tinted
// sprites, labels with SDL2_ttf, outlines, z-rotated images. Works on a window's renderer and
// on a software renderer over a plain surface (the headless screenshots) alike.
//
// Everything expensive is cached: text is rendered once into textures, and a rounded rectangle
// is drawn as plain fills plus the four quadrants of one cached circle of its radius, all
// tinted with colour modulation; so an unchanged scene redraws with a handful of copies and
// opaque fills, which is what keeps the software renderer cheap.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

class Scene;
class Element;
class ILog;
class Label;
class Image;
struct Color;

class SceneRenderer {
  public:
    // `resourcesDir` holds fonts/Roboto-*.ttf and the sprite pictures (<sprite>.png). The
    // renderer is not owned. TTF_Init must have been called.
    SceneRenderer(SDL_Renderer* renderer, std::string resourcesDir, ILog* log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to black and draws the active elements depth first, parents before their
    // children, children in order. Does not present.
    void Draw(const Scene& scene);
    // A hash of everything Draw would show (the active elements' screen rectangles, turns,
    // colours, texts, pictures, outlines, pressed looks). Equal fingerprints draw the same
    // picture, so a frame that changed nothing visible need not be drawn again; walking the
    // tree costs far less than filling the screen's pixels.
    static uint64_t Fingerprint(const Scene& scene);
    size_t cachedTextures() const { return text_.size() + circles_.size() + sprites_.size(); }

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        uint64_t lastUsed = 0;  // the draw in which it was last used, for eviction
    };
    // text, px, bold, wrap, align, colour as 0xRRGGBB: text is rendered in its own colour, as a
    // colour-modulated copy takes the software renderer's slow per-pixel path.
    using TextKey = std::tuple<std::string, int, bool, int, int, uint32_t>;

    // The last element in drawing order whose opaque plain rectangle covers the whole window,
    // or null: nothing drawn before it can show, the clear included.
    const Element* FindCover(const Scene& scene) const;
    void DrawElement(const Element& e, float screenHeight);
    void DrawImage(const Element& e, const Image& img, float screenHeight);
    void DrawLabel(const Element& e, const Label& label, float screenHeight);
    // A filled rectangle in window pixels, its corners rounded by `radius` pixels. Its plain
    // fills leave out the `holes` (window pixels an opaque shape drawn next will paint over).
    void FillRounded(SDL_FRect dst, float radius, Color color, const SDL_Rect* holes = nullptr,
                     int holeCount = 0);
    // The pixels FillRounded(dst, radius, ...) paints with its plain fills: the middle band
    // and the middle column. Opaque colour over them hides all beneath.
    static void OpaqueCross(SDL_FRect dst, float radius, SDL_Rect cross[2]);
    void Fill(const SDL_Rect& r, Color color);
    void FillExcept(SDL_Rect r, Color color, const SDL_Rect* holes, int holeCount);
    // A white anti-aliased disc of `radius` pixels, whose quadrants make the corners.
    Cached* Circle(int radius);
    Cached* Sprite(const std::string& name);
    Cached* Text(const std::string& text, int px, bool bold, int wrap, int align, Color color);
    TTF_Font* Font(int px, bool bold);
    void Evict();

    SDL_Renderer* renderer_;
    std::string resourcesDir_;
    ILog* log_;
    uint64_t draw_ = 0;
    const Element* cover_ = nullptr;  // while set, elements before it are passed over
    SDL_Texture* white_ = nullptr;  // 1x1, for rotated plain rectangles
    std::map<TextKey, Cached> text_;
    std::map<int, Cached> circles_;          // by radius in pixels
    std::map<std::string, Cached> sprites_;  // texture null: the picture could not be loaded
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool fontMissingLogged_ = false;
};
