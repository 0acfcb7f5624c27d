// The game's one scene: creates every component of the game, then builds the element tree
// under a canvas screen by screen (game screen, menus, results, tutorial, rate dialog) and
// points the components' fields at it. Every element a component or the headless driver
// reaches by name is made here, under its stable name.
#pragma once

#include "platform/Math.h"

class IAppInfo;
class Runtime;
class Scene;

class MainScene {
  public:
    // Builds the scene into the runtime's (empty) scene; every component's Awake has run when
    // it returns, none has had a frame. `appInfo` (version and date for analytics) must
    // outlive the runtime; null sends no cohort reports.
    static void Build(Runtime& rt, IAppInfo* appInfo = nullptr);

    // The window's size in pixels: sets the screen (portrait when taller than wide) and picks
    // the canvas's reference resolution for that orientation.
    static void SetScreenSize(Scene& scene, Vec2 pixels);

    // What the platform tells the game: the app leaves (true) or regains (false) the
    // foreground, and the app quits.
    static void ApplicationPaused(bool paused);
    static void ApplicationQuit();

    // Reference resolutions of the canvas, in reference units.
    static constexpr Vec2 kPortraitReference{750, 1334};
    static constexpr Vec2 kLandscapeReference{1280, 720};
};
