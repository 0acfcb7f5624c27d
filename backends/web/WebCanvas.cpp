/*
 * Paints a scene into a surface in memory and hands the page the rectangles that changed. Resize
 * builds the surface, the renderer on it and the scene renderer on that; Release takes them down
 * in reverse. Until a Resize has succeeded, Draw does nothing and returns false.
 */
#include "backends/web/WebCanvas.h"

#include <algorithm>
#include <vector>

#include "backends/web/PageBridge.h"
#include "platform/ILog.h"

WebCanvas::WebCanvas(std::string resourcesDir, ILog* log)
    : resourcesDir_(std::move(resourcesDir)), log_(log) {}

WebCanvas::~WebCanvas() {
    Release();
}

void WebCanvas::Release() {
    sceneRenderer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Null again, so a second Release, as from the destructor after a failed Resize, frees nothing
    // twice.
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool WebCanvas::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    whole_ = true;
    // The same size keeps the surface, but whole_ is already set, so the next draw still repaints
    // everything.
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    Release();
    // RGBA in memory order, as the canvas's image data holds it; opaque fills keep alpha 255.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface_) {
        if (log_)
            log_->Line(std::string("no picture of ") + std::to_string(width) + "x" +
                       std::to_string(height) + ": " + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        if (log_) log_->Line(std::string("no software renderer: ") + SDL_GetError());
        // Without this the surface would stay, and another call with the same size would return
        // true with no renderer.
        Release();
        return false;
    }
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, resourcesDir_, log_);
    sceneRenderer_->SetSurface(surface_);
    return true;
}

bool WebCanvas::Draw(const Scene& scene) {
    if (!sceneRenderer_) return false;
    using Redraw = SceneRenderer::Redraw;
    const SceneRenderer::Painted painted =
        sceneRenderer_->Draw(scene, whole_ ? Redraw::Whole : Redraw::Damaged);
    if (painted == SceneRenderer::Painted::Nothing) return false;
    // SDL may batch drawing commands; the flush makes sure the pixels are in the surface before
    // the page copies them.
    SDL_RenderFlush(renderer_);
    // SDL_Rect is four ints, as the page reads them.
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    const std::vector<SDL_Rect>& rects = sceneRenderer_->damageRects();
    // Cleared only after something was painted; a draw that painted nothing leaves the full
    // repaint due.
    whole_ = false;
    if (rects.empty()) return false;
    sudoku_present_rects(surface_->pixels, surface_->w, &rects.front().x,
                         static_cast<int>(rects.size()));
    return true;
}
