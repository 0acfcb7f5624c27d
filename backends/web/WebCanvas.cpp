#include "backends/web/WebCanvas.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/ILog.h"

// Copies `count` rectangles (x, y, w, h each) of the picture, which is `width` pixels of RGBA
// a row, into the page's canvas. The picture is in the module's memory, so the view is made
// afresh each time (the memory may have grown and moved since the last call): one view of
// the rows the rectangles take, and of it only each rectangle is copied.
// The bodies of EM_JS are JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, sudoku_present_rects, (const void* pixels, int width, const int* rects, int count), {
    const canvas = Module["canvas"];
    if (!canvas || count <= 0) return;
    if (!Module.sudokuCtx || Module.sudokuCtxCanvas !== canvas) {
        Module.sudokuCtx = canvas.getContext("2d", {alpha : false, desynchronized : true});
        Module.sudokuCtxCanvas = canvas;
    }
    if (canvas.width !== width) return;  // resized since; the next draw repaints it whole
    const r = HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count);
    let top = r[1], bottom = r[1] + r[3];
    for (let i = 1; i < count; ++i) {
        top = Math.min(top, r[4 * i + 1]);
        bottom = Math.max(bottom, r[4 * i + 1] + r[4 * i + 3]);
    }
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + top * width * 4, width * (bottom - top) * 4);
    const image = new ImageData(bytes, width, bottom - top);
    for (let i = 0; i < count; ++i)
        Module.sudokuCtx.putImageData(image, 0, top, r[4 * i], r[4 * i + 1] - top, r[4 * i + 2], r[4 * i + 3]);
});
// clang-format on

WebCanvas::WebCanvas(std::string resourcesDir, ILog* log)
    : resourcesDir_(std::move(resourcesDir)), log_(log) {}

WebCanvas::~WebCanvas() {
    Release();
}

void WebCanvas::Release() {
    sceneRenderer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool WebCanvas::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    whole_ = true;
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
    SDL_RenderFlush(renderer_);
    // SDL_Rect is four ints, as the page reads them.
    static_assert(sizeof(SDL_Rect) == 4 * sizeof(int));
    const std::vector<SDL_Rect>& rects = sceneRenderer_->damageRects();
    whole_ = false;
    if (rects.empty()) return false;
    sudoku_present_rects(surface_->pixels, surface_->w, &rects.front().x,
                         static_cast<int>(rects.size()));
    return true;
}
