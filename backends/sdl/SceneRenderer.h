// Draws the scene model with an SDL_Renderer: images as rectangles (rounded or not) or tinted
// sprites, labels with SDL2_ttf, outlines, z-rotated images. Works on a window's renderer and
// on a software renderer over a plain surface (the headless screenshots) alike.
//
// Everything expensive is cached: text is rendered once into textures, and a rounded rectangle
// is drawn as plain fills plus the four quadrants of one cached circle of its radius, all
// tinted with colour modulation; so an unchanged scene redraws with a handful of copies and
// opaque fills, which is what keeps the software renderer cheap.
//
// A draw first lists what each active element paints (its items, in drawing order), then
// passes over the list from the front: an item wholly under a later opaque rectangle is not
// drawn, and the plain fills of a shape leave out the parts that later opaque rectangles
// paint over. The same list, kept from the last draw, tells what changed on the screen: a
// draw can skip a frame that shows nothing new, or paint only the changed part of it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Math.h"

class Scene;
class Element;
class ILog;
class Label;
class Image;

class SceneRenderer {
  public:
    // `resourcesDir` holds fonts/Roboto-*.ttf and the sprite pictures (<sprite>.png). The
    // renderer is not owned. TTF_Init must have been called.
    SceneRenderer(SDL_Renderer* renderer, std::string resourcesDir, ILog* log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The surface a software renderer draws into, when the caller has it (null: unknown).
    // Opaque fills then write its pixels directly, much faster than SDL's fill for small
    // rectangles. Set it again whenever the surface may have changed (a window's, on resize).
    void SetSurface(SDL_Surface* surface);

    // How much of the picture a draw paints.
    enum class Redraw {
        Whole,      // all of it, always
        IfChanged,  // all of it when anything on the screen changed since the last draw
        // Only the changed part, when the renderer's target still holds the picture of the
        // last draw (a software renderer's surface does); all of it when much has changed.
        Damaged,
    };
    enum class Painted { Nothing, Part, Whole };

    // Draws the active elements depth first, parents before their children, children in
    // order, over black. Does not present. A partial draw paints only inside damageRects().
    Painted Draw(const Scene& scene, Redraw how = Redraw::Whole);
    // The window pixels the last draw painted, as rectangles that may overlap: the whole
    // output after a whole draw, none after one that painted nothing. A partial draw paints
    // each place that changed on its own (a cell and a pad button far apart, say), not all
    // that lies between them.
    const std::vector<SDL_Rect>& damageRects() const { return damageRects_; }
    // The rectangle around them.
    SDL_Rect damage() const { return damage_; }
    size_t cachedTextures() const { return text_.size() + circles_.size() + sprites_.size(); }

    // How a text is laid out when drawn in the font of `px` pixels wrapped at `wrap`: greedy
    // lines broken at blanks, as the renderer's wrapping does. Pixels; zeros without a font.
    struct Layout {
        int width = 0, height = 0, lines = 0;
        bool brokenWord = false;    // a word wider than the wrap, broken inside when drawn
        bool missingGlyph = false;  // a character the font has no glyph for (drawn as a box)
        // The box the text is drawn in (its lines centred) and the part of it the glyphs ink,
        // from the box's upper left corner; zeros for a text that inks nothing.
        int boxWidth = 0, boxHeight = 0;
        int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    };
    Layout Measure(const std::string& text, int px, bool bold, int wrap);

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        uint64_t lastUsed = 0;  // the draw in which it was last used, for eviction
        // A text's: the part of its w x h box the texture holds (it is clear elsewhere).
        SDL_Rect ink{};
    };
    // text, px, bold, wrap, align, colour as 0xRRGGBB: text is rendered in its own colour, as a
    // colour-modulated copy takes the software renderer's slow per-pixel path.
    using TextKey = std::tuple<std::string, int, bool, int, int, uint32_t>;

    // One texture copy: a sprite, a text, a turned plain rectangle, or one of their outlines.
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        SDL_Color mod{255, 255, 255, 255};  // colour and alpha modulation
        double angle = 0;                   // degrees clockwise, about `center` (in dst)
        SDL_FPoint center{};
    };
    // What one graphic of an element paints: a shape (a plain or rounded rectangle in whole
    // pixels, with the ring of its outline behind it), or texture copies.
    struct Item {
        SDL_Rect bounds{};  // every window pixel it may touch
        uint64_t hash = 0;  // of everything that decides those pixels
        // Drawn the same inside a clip rectangle as without it. A scaled or turned copy may
        // sample its texture differently once clipped, so a partial draw takes it whole.
        bool exact = true;
        bool shown = true;  // false: wholly under later opaque rectangles
        bool shape = false;
        SDL_Rect rect{};  // the shape; empty when only its ring shows
        int radius = 0;
        SDL_Color color{};
        SDL_Rect ring{};  // the outline's grown shape behind it; empty for none
        int ringRadius = 0;
        SDL_Color ringColor{};
        uint32_t holesBegin = 0, holesEnd = 0;    // in holes_: later opaque rectangles over it
        uint32_t copiesBegin = 0, copiesEnd = 0;  // in copies_
    };
    struct Shown {  // an item of the last draw, to compare with the next
        uint64_t hash;
        SDL_Rect bounds;
    };

    // Where an element lies on the screen, worked out from its parent's place.
    struct Place;
    void Collect(const Element& e, const Place& parent, float screenHeight);
    void CollectImage(const Element& e, const Place& at, const Image& img, float screenHeight);
    void CollectLabel(const Element& e, const Place& at, const Label& label, float screenHeight);
    // Marks the items under later opaque rectangles, and gives each shape the rectangles
    // its fills may leave out; `occluders_` then holds the opaque rectangles of the picture.
    void Cull();
    // The parts of the picture that differ from the last draw's, into `damageRects_` (none
    // when nothing changed).
    void Changed();
    // Adds window pixels to repaint, joined with a rectangle close to them.
    void Damage(SDL_Rect r);
    void Paint(const SDL_Rect* clip);
    void PaintItem(const Item& item);
    // A filled rectangle, its corners rounded by `radius` pixels. Its plain fills leave out
    // the `holes` (window pixels an opaque shape drawn later paints over).
    void FillRounded(SDL_Rect r, int radius, SDL_Color color, const SDL_Rect* holes, int holeCount);
    void Fill(const SDL_Rect& r, SDL_Color color);
    void FillExcept(SDL_Rect r, SDL_Color color, const SDL_Rect* holes, int holeCount);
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
    SDL_Texture* white_ = nullptr;  // 1x1, for rotated plain rectangles
    std::map<TextKey, Cached> text_;
    std::map<int, Cached> circles_;          // by radius in pixels
    std::map<std::string, Cached> sprites_;  // texture null: the picture could not be loaded
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    struct FontFile {           // a font file's bytes, which every size of it reads
        Uint8* data = nullptr;  // from SDL_LoadFile
        size_t size = 0;
        bool tried = false;
    };
    FontFile fontFiles_[2];  // regular, bold
    bool fontMissingLogged_ = false;

    // The draw in the making; kept between draws only to reuse their memory.
    SDL_Surface* surface_ = nullptr;  // not owned; of 4 bytes a pixel, unlocked
    SDL_Rect output_{};               // the whole target, in window pixels
    const SDL_Rect* clip_ = nullptr;  // while a partial draw paints
    std::vector<Item> items_;
    std::vector<Copy> copies_;
    std::vector<SDL_Rect> holes_;
    std::vector<SDL_Rect> occluders_;
    std::vector<SDL_Rect> clipOccluders_;  // those of them a partial draw's rectangle meets
    std::vector<Shown> shownNow_;
    // The last draw's picture, item by item.
    std::vector<Shown> shown_;
    SDL_Rect shownOutput_{};
    bool hasShown_ = false;
    SDL_Rect damage_{};
    std::vector<SDL_Rect> damageRects_;
};
