#include "platform/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/fakes/RecordingLog.h"

namespace {

// A 100x200 scene drawn by the software renderer into a surface whose pixels the test reads.
struct SceneRendererTest : testing::Test {
    RecordingLog log;
    Runtime rt{Services{}};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Element* canvas = nullptr;

    SceneRendererTest() {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        rt.scene().SetScreenSize({100, 200});
        canvas = rt.scene().root().AddChild("canvas");
        canvas->Add<CanvasScaler>()->referenceResolution = {100, 200};
    }
    ~SceneRendererTest() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    Element* Box(Element* parent, const char* name, Rect r, Color c, float radius = 0) {
        Element* e = parent->AddChild(name);
        e->anchorMin = e->anchorMax = e->pivot = {0, 0};
        e->anchoredPosition = {r.x, r.y};
        e->sizeDelta = {r.w, r.h};
        auto* img = e->Add<Image>();
        img->color = c;
        img->cornerRadius = radius;
        return e;
    }
    void Draw() {
        SceneRenderer r(renderer, SUDOKU_TEST_RESOURCES, &log);
        r.Draw(rt.scene());
        SDL_RenderPresent(renderer);
    }
    // The pixel at window coordinates (origin upper left) as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
};

TEST_F(SceneRendererTest, DrawsUpwardsFromTheLowerLeftWithChildrenOverParents) {
    Element* low = Box(canvas, "low", {0, 0, 50, 20}, Color::Rgba8(255, 0, 0));  // bottom strip
    Box(low, "child", {0, 0, 10, 10}, Color::Rgba8(0, 0, 255));
    Box(canvas, "hidden", {0, 0, 100, 200}, Color::Rgba8(0, 255, 0))->SetActive(false);
    Draw();
    EXPECT_EQ(At(30, 195), 0xff0000u);  // near the bottom of the window
    EXPECT_EQ(At(30, 170), 0x000000u);  // above the strip: cleared, the inactive box not drawn
    EXPECT_EQ(At(5, 195), 0x0000ffu);   // the child, drawn after its parent
    EXPECT_EQ(At(60, 195), 0x000000u);
}

TEST_F(SceneRendererTest, RoundsCornersAndBlendsTranslucentColours) {
    Box(canvas, "card", {10, 10, 80, 60}, Color::Rgba8(255, 255, 255), 20);
    Box(canvas, "veil", {0, 100, 100, 100}, Color{1, 1, 1, 0.5f});
    Draw();
    EXPECT_EQ(At(11, 189), 0x000000u);  // the corner's outside stays clear
    EXPECT_EQ(At(50, 160), 0xffffffu);  // the middle is filled
    EXPECT_EQ(At(30, 189), 0xffffffu);  // along an edge, past the corner
    uint32_t half = At(50, 50);
    EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);  // white at half alpha over black
}

TEST_F(SceneRendererTest, DrawsTextWithTheGamesFont) {
    Element* e = Box(canvas, "label", {0, 100, 100, 100}, Color{0, 0, 0, 0});
    auto* l = e->Add<Label>();
    l->text = "88";
    l->fontSize = 60;
    l->color = Color::Rgba8(255, 255, 255);
    Draw();
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) lit += At(x, y) != 0;
    EXPECT_GT(lit, 200);  // glyphs in the upper half
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SceneRendererTest, TheFingerprintChangesWithEverythingDrawnAndOnlyWithThat) {
    Element* card = Box(canvas, "card", {10, 10, 80, 60}, Color::Rgba8(255, 255, 255), 20);
    auto* label = card->Add<Label>();
    label->text = "12";
    Element* hidden = Box(canvas, "hidden", {0, 0, 10, 10}, Color::Rgba8(0, 255, 0));
    hidden->SetActive(false);
    const uint64_t before = SceneRenderer::Fingerprint(rt.scene());
    hidden->Get<Image>()->color = Color::Rgba8(1, 2, 3);  // not on the screen
    canvas->AddChild("empty");                            // draws nothing
    EXPECT_EQ(SceneRenderer::Fingerprint(rt.scene()), before);

    const struct {
        const char* what;
        std::function<void()> change, undo;
    } cases[] = {
        {"text", [&] { label->text = "13"; }, [&] { label->text = "12"; }},
        {"colour", [&] { label->color.a = 0.5f; }, [&] { label->color.a = 1; }},
        {"position", [&] { card->anchoredPosition.x = 11; },
         [&] { card->anchoredPosition.x = 10; }},
        {"shown", [&] { hidden->SetActive(true); }, [&] { hidden->SetActive(false); }},
        {"turn", [&] { card->rotation.z = 90; }, [&] { card->rotation.z = 0; }},
        {"screen",
         [&] {
             rt.scene().SetScreenSize({200, 100});
         },
         [&] {
             rt.scene().SetScreenSize({100, 200});
         }},
        {"sprite", [&] { card->Get<Image>()->sprite = "pencil"; },
         [&] { card->Get<Image>()->sprite = ""; }},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_NE(SceneRenderer::Fingerprint(rt.scene()), before) << c.what;
        c.undo();
        EXPECT_EQ(SceneRenderer::Fingerprint(rt.scene()), before) << c.what;
    }
}

}  // namespace

TEST_F(SceneRendererTest, TextTakesItsLabelsColourAndAColourAnimationKeepsTheCacheBounded) {
    Element* e = Box(canvas, "label", {0, 100, 100, 100}, Color{0, 0, 0, 0});
    auto* l = e->Add<Label>();
    l->text = "88";
    l->fontSize = 60;
    SceneRenderer r(renderer, SUDOKU_TEST_RESOURCES, &log);
    for (int frame = 0; frame < 600; ++frame) {  // a fade through 600 distinct colours
        l->color = Color::Rgba8(255, frame % 256, frame / 256);
        r.Draw(rt.scene());
        ASSERT_LE(r.cachedTextures(), 260u) << "frame " << frame;
    }
    l->color = Color::Rgba8(255, 0, 0);
    r.Draw(rt.scene());
    SDL_RenderPresent(renderer);
    uint32_t brightest = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) brightest = std::max(brightest, At(x, y));
    EXPECT_EQ(brightest, 0xff0000u);  // solid glyph pixels in exactly the label's colour
}

TEST_F(SceneRendererTest, ClearsToBlackUnlessAnOpaqueRectangleCoversTheWholeWindow) {
    struct Case {
        const char* name;
        Color color;
        float radius;
        uint32_t corner;  // the upper left pixel after the draw
    };
    const Case cases[] = {
        {"opaque", Color::Rgba8(0, 0, 255), 0, 0x0000ffu},
        {"translucent", Color::Rgba8(0, 0, 255, 128), 0, 0x000080u},  // blended over black
        {"rounded", Color::Rgba8(0, 0, 255), 20, 0x000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Element* bg = Box(canvas, "background", {0, 0, 100, 200}, c.color, c.radius);
        SDL_FillRect(surface, nullptr, 0x00ff00u);  // what an earlier frame left
        Draw();
        EXPECT_NEAR(static_cast<int>(At(0, 0)), static_cast<int>(c.corner), 1);
        EXPECT_EQ(At(50, 100) & 0xffff00u, 0u);  // nothing of the last frame shows through
        rt.scene().DestroyImmediate(bg);
    }
}

TEST_F(SceneRendererTest, AnOutlineShowsAroundItsShapeAndUnderItsRoundedCorners) {
    for (float radius : {0.0f, 10.0f}) {
        SCOPED_TRACE(radius);
        Element* e = Box(canvas, "frame", {20, 50, 60, 100}, Color::Rgba8(0, 0, 255), radius);
        auto* o = e->Add<Outline>();
        o->effectColor = Color::Rgba8(255, 0, 0);
        o->effectDistance = {4, 4};
        Draw();
        EXPECT_EQ(At(50, 100), 0x0000ffu);  // inside
        EXPECT_EQ(At(18, 100), 0xff0000u);  // the ring's left edge
        EXPECT_EQ(At(50, 47), 0xff0000u);  // and its upper edge (window y runs down)
        EXPECT_EQ(At(50, 44), 0x000000u);  // past it
        // The shape's own corner pixel lies over the outline, never over black.
        EXPECT_EQ(At(20, 50) & 0x00ff00u, 0u);
        EXPECT_NE(At(20, 50), 0u);
        rt.scene().DestroyImmediate(e);
    }
}
