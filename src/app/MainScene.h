// The game's one scene: builds the element tree under a canvas and attaches the game's
// components to it. Every element a component or the headless driver reaches by name is made
// here, under its stable name.
#pragma once

#include "platform/Math.h"

class Element;
class Runtime;
class Scene;

class MainScene {
  public:
    // Builds the scene into the runtime's (empty) scene; every component's Awake has run when
    // it returns, none has had a frame.
    static void Build(Runtime& rt);

    // The window's size in pixels: sets the screen (portrait when taller than wide) and picks
    // the canvas's reference resolution for that orientation.
    static void SetScreenSize(Scene& scene, Vec2 pixels);

    // Reference resolutions of the canvas, in reference units.
    static constexpr Vec2 kPortraitReference{750, 1334};
    static constexpr Vec2 kLandscapeReference{1280, 720};

  private:
    static Element* BuildCanvas(Scene& scene);
    static void BuildBackground(Element* canvas);
    static void BuildTitle(Element* canvas);
    static void BuildBestTimes(Element* canvas);
};
