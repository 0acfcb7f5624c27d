// Pictures of the scene without a window, for the headless driver's screenshots: SDL's
// software renderer draws into a plain surface, which is saved as PNG. Needs no display.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/SceneRenderer.h"

class Scene;
class ILog;

class SdlOffscreen {
  public:
    SdlOffscreen(std::string resourcesDir, ILog* log);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    // Draws the scene at its screen size and writes it to `path`; an error message when the
    // picture could not be made or written.
    std::optional<std::string> Screenshot(const Scene& scene, const std::string& path);
    // A text's layout as the pictures draw it (see SceneRenderer::Measure).
    SceneRenderer::Layout Measure(const std::string& text, int px, bool bold, int wrap);

  private:
    std::optional<std::string> Prepare(int w, int h);  // a surface and renderer of that size
    void Release();

    std::string resourcesDir_;
    ILog* log_;
    bool ttf_ = false;  // SDL2_ttf started by us
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
};
