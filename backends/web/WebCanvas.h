// The game's picture in the page: the scene drawn by the software renderer into a surface of
// the canvas's device pixels, and only the parts that changed copied into the page's 2D
// canvas.
//
// SDL's own window on the web would copy the whole picture on every present and size it in
// CSS pixels, which is blurry on a phone and slow at its pixel ratio; here SDL only draws.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/SceneRenderer.h"

class ILog;
class Scene;

class WebCanvas {
  public:
    // `resourcesDir` holds the fonts and pictures. TTF_Init must have been called.
    WebCanvas(std::string resourcesDir, ILog* log);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The canvas's size in device pixels; the next draw repaints everything.
    bool Resize(int width, int height);
    // Draws what changed since the last draw (everything after a resize) and shows it.
    // True when anything reached the page.
    bool Draw(const Scene& scene);
    // A text's layout as the canvas draws it (see SceneRenderer::Measure); zeros before the
    // canvas has a size.
    SceneRenderer::Layout Measure(const std::string& text, int px, bool bold, int wrap) {
        return sceneRenderer_ ? sceneRenderer_->Measure(text, px, bold, wrap)
                              : SceneRenderer::Layout{};
    }

  private:
    void Release();

    std::string resourcesDir_;
    ILog* log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    bool whole_ = true;  // the page's canvas lost its picture (new, resized)
};
