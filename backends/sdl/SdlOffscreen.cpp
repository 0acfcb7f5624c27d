/*
 * Renders a scene into a memory surface and saves that as PNG. Prepare makes the surface, its
 * software renderer and the SceneRenderer together, and they are kept for later calls, with their
 * caches, until a picture of another size is asked for.
 */
#include "backends/sdl/SdlOffscreen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/Scene.h"

SdlOffscreen::SdlOffscreen(std::string resourcesDir, ILog* log)
    : resourcesDir_(std::move(resourcesDir)), log_(log) {}

SdlOffscreen::~SdlOffscreen() {
    Release();
    if (ttf_) TTF_Quit();
}

void SdlOffscreen::Release() {
    sceneRenderer_.reset();  // its textures belong to the renderer
    // The renderer draws into the surface, so it goes before it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

std::optional<std::string> SdlOffscreen::Prepare(int w, int h) {
    if (surface_ && surface_->w == w && surface_->h == h) return std::nullopt;
    Release();
    // Release leaves ttf_ set, so a change of size does not start SDL_ttf again.
    if (!ttf_) {
        if (TTF_Init() != 0) return std::string("SDL_ttf could not start: ") + TTF_GetError();
        ttf_ = true;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface_) return std::string("no surface: ") + SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return std::string("no software renderer: ") + SDL_GetError();
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, resourcesDir_, log_);
    sceneRenderer_->SetSurface(surface_);  // the window's fast opaque fills, in pictures too
    return std::nullopt;
}

SceneRenderer::Layout SdlOffscreen::Measure(const std::string& text, int px, bool bold, int wrap) {
    // A layout does not depend on the picture's size, so a 1 x 1 surface will do. Prepare returns
    // an error text, so a true result here means failure and gives zeros.
    if (!sceneRenderer_ && Prepare(1, 1)) return {};
    return sceneRenderer_->Measure(text, px, bold, wrap);
}

std::optional<std::string> SdlOffscreen::Screenshot(const Scene& scene, const std::string& path) {
    int w = static_cast<int>(std::lround(scene.screenSize().x));
    int h = static_cast<int>(std::lround(scene.screenSize().y));
    if (w <= 0 || h <= 0) return "the screen has no size";
    if (auto err = Prepare(w, h)) return err;
    sceneRenderer_->Draw(scene);
    // Carries out any drawing SDL still has queued, so that surface_ holds the whole picture
    // before it is saved.
    SDL_RenderPresent(renderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0)
        return "could not write " + path + ": " + IMG_GetError();
    return std::nullopt;
}
