#include "backends/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// A character the font has no glyph for draws as a box: the measure tells, for the texts check.
TEST_F(SceneRendererTest, MeasureTellsACharacterTheFontCannotDraw) {
    SceneRenderer r(renderer, SUDOKU_TEST_RESOURCES, &log);
    struct Case {
        const char* text;
        bool missing;
    } cases[] = {
        {"Menu \u203a Settings", false},
        {"\u041c\u0435\u043d\u044e, \u00bfAjustes? 3\u00d73", false},
        {"Menu \u2192 Settings", true},  // the arrow is not in the font
        {"\u2192", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Measure(c.text, 20, false, 0).missingGlyph, c.missing) << c.text;
}

TEST_F(SceneRendererTest, ADrawPaintsNothingUnlessSomethingOnTheScreenChanged) {
    using Redraw = SceneRenderer::Redraw;
    using Painted = SceneRenderer::Painted;
    Element* card = Box(canvas, "card", {10, 10, 80, 60}, Color::Rgba8(255, 255, 255), 20);
    auto* label = card->Add<Label>();
    label->text = "12";
    Element* hidden = Box(canvas, "hidden", {0, 0, 10, 10}, Color::Rgba8(0, 255, 0));
    hidden->SetActive(false);
    // A clock ticking under an opaque page, as the game's timer under the tutorial's card.
    Element* under = Box(canvas, "under", {10, 120, 80, 40}, Color{0, 0, 0, 0});
    auto* clock = under->Add<Label>();
    clock->text = "00 : 05";
    Box(canvas, "page", {0, 100, 100, 100}, Color::Rgba8(200, 200, 200));
    SceneRenderer r(renderer, SUDOKU_TEST_RESOURCES, &log);
    ASSERT_EQ(r.Draw(rt.scene(), Redraw::IfChanged), Painted::Whole);  // the first picture
    EXPECT_EQ(r.Draw(rt.scene(), Redraw::IfChanged), Painted::Nothing);
    hidden->Get<Image>()->color = Color::Rgba8(1, 2, 3);  // not on the screen
    canvas->AddChild("empty");                            // draws nothing
    clock->text = "00 : 06";                              // covered
    EXPECT_EQ(r.Draw(rt.scene(), Redraw::IfChanged), Painted::Nothing);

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
        {"sprite", [&] { card->Get<Image>()->sprite = "sprites/pencil"; },
         [&] { card->Get<Image>()->sprite = ""; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(r.Draw(rt.scene(), Redraw::IfChanged), Painted::Whole);
        c.undo();
        EXPECT_EQ(r.Draw(rt.scene(), Redraw::IfChanged), Painted::Whole);
        EXPECT_EQ(r.Draw(rt.scene(), Redraw::IfChanged), Painted::Nothing);
    }
    EXPECT_EQ(r.Draw(rt.scene(), Redraw::Whole), Painted::Whole);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SceneRendererTest, APartialDrawOverTheLastPictureEqualsAWholeDraw) {
    using Redraw = SceneRenderer::Redraw;
    // A small game screen: a page, a framed board of opaque cells, a translucent highlight,
    // a clock on a rounded bar, a turned marker and a picture beside it.
    Box(canvas, "page", {0, 0, 100, 200}, Color::Rgba8(240, 240, 250));
    Element* board = Box(canvas, "board", {10, 40, 80, 80}, Color::Rgba8(20, 20, 60), 4);
    board->Add<Outline>()->effectColor = Color::Rgba8(90, 0, 0);
    std::vector<Element*> cells;
    for (int i = 0; i < 16; ++i)
        cells.push_back(Box(board, "cell", {1.0f + i % 4 * 20, 1.0f + i / 4 * 20, 18, 18},
                            Color::Rgba8(255, 255, 255)));
    Element* highlight = Box(canvas, "highlight", {10, 60, 80, 20}, Color{0, 0, 1, 0.25f});
    Element* bar = Box(canvas, "bar", {5, 150, 90, 40}, Color::Rgba8(200, 220, 255), 12);
    auto* clock = bar->Add<Label>();
    clock->text = "00 : 05";
    clock->fontSize = 20;
    clock->color = Color::Rgba8(10, 10, 10);
    Element* marker = Box(canvas, "marker", {60, 160, 30, 8}, Color::Rgba8(200, 0, 0));
    marker->rotation.z = 30;
    Element* icon = Box(canvas, "icon", {2.3f, 125.6f, 17, 19}, Color::Rgba8(0, 120, 0));
    icon->Get<Image>()->sprite = "sprites/pencil";
    Element* dot = Box(canvas, "dot", {8, 131, 5, 5}, Color{0, 0, 0, 0.5f});  // on the picture

    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(whole);
    SceneRenderer partial(renderer, SUDOKU_TEST_RESOURCES, &log);
    partial.SetSurface(surface);  // its own fills, checked against SDL's in the whole draw
    ASSERT_EQ(partial.Draw(rt.scene(), Redraw::Damaged), SceneRenderer::Painted::Whole);

    Element* page = canvas->Child(0);
    const struct {
        const char* what;
        std::function<void()> change;
        bool part;          // drawn in part, not whole
        size_t places = 0;  // the rectangles it paints, when that matters
    } cases[] = {
        {"the clock ticks", [&] { clock->text = "00 : 06"; }, true},
        {"a longer text", [&] { clock->text = "1 : 00 : 06"; }, true},
        {"a cell's colour", [&] { cells[5]->Get<Image>()->color = Color::Rgba8(255, 0, 0); }, true},
        {"the highlight moves", [&] { highlight->anchoredPosition.y = 100; }, true},
        {"a cell hidden", [&] { cells[6]->SetActive(false); }, true},
        {"the marker turns", [&] { marker->rotation.z = 60; }, true},
        {"a dot on the picture", [&] { dot->Get<Image>()->color = Color::Rgba8(255, 0, 0); }, true},
        {"the picture's tint", [&] { icon->Get<Image>()->color = Color::Rgba8(0, 0, 200); }, true},
        {"the board moves", [&] { board->anchoredPosition.y = 30; }, true},
        // Far apart, as a cell and the clock: each place alone, not all that lies between.
        {"a cell and the clock",
         [&] {
             cells[0]->Get<Image>()->color = Color::Rgba8(0, 200, 0);
             clock->text = "00 : 07";
         },
         true, 2},
        {"a box added among the others",
         [&] {
             Box(board, "veil", {20, 20, 30, 30}, Color{1, 0, 0, 0.5f});
         },
         true},
        {"the highlight over the picture", [&] { highlight->anchoredPosition.y = 128; }, true},
        {"the highlight drawn last", [&] { highlight->SetAsLastSibling(); }, true},
        {"the page's colour", [&] { page->Get<Image>()->color.g = 0.5f; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        SDL_FillRect(whole, nullptr, 0x00ff00u);
        SceneRenderer reference(wholeRenderer, SUDOKU_TEST_RESOURCES, &log);
        reference.Draw(rt.scene());
        SDL_RenderPresent(wholeRenderer);
        auto painted = partial.Draw(rt.scene(), Redraw::Damaged);
        SDL_RenderPresent(renderer);
        EXPECT_EQ(painted, c.part ? SceneRenderer::Painted::Part : SceneRenderer::Painted::Whole);
        if (c.places) {
            EXPECT_EQ(partial.damageRects().size(), c.places);
        }
        int differ = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) {
                const uint32_t want = static_cast<const uint32_t*>(whole->pixels)[y * 100 + x];
                differ += At(x, y) != (want & 0xffffff);
            }
        EXPECT_EQ(differ, 0);
    }
    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(whole);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SceneRendererTest, WhatLaterOpaqueShapesCoverIsLeftOutAndAllElseStillShows) {
    Box(canvas, "page", {0, 0, 100, 200}, Color::Rgba8(0, 0, 255));
    Box(canvas, "panel", {0, 0, 100, 100}, Color::Rgba8(0, 255, 0));
    Box(canvas, "veil", {0, 80, 100, 40}, Color{1, 0, 0, 0.5f});      // over both
    Box(canvas, "under", {40, 25, 20, 20}, Color::Rgba8(255, 0, 0));  // wholly under the card
    Box(canvas, "card", {20, 20, 60, 40}, Color::Rgba8(255, 255, 255), 10);
    for (bool ownFills : {false, true}) {
        SCOPED_TRACE(ownFills);
        SDL_FillRect(surface, nullptr, 0x123456u);  // what an earlier frame left
        SceneRenderer r(renderer, SUDOKU_TEST_RESOURCES, &log);
        r.SetSurface(ownFills ? surface : nullptr);
        r.Draw(rt.scene());
        SDL_RenderPresent(renderer);
        EXPECT_EQ(At(50, 50), 0x0000ffu);                               // the page above the panel
        EXPECT_EQ(At(90, 150), 0x00ff00u);                              // the panel
        const uint32_t overPage = At(50, 90), overPanel = At(50, 110);  // the veil, half of each
        EXPECT_NEAR(static_cast<int>(overPage >> 16), 128, 1);
        EXPECT_NEAR(static_cast<int>(overPage & 0xff), 128, 1);
        EXPECT_EQ(overPage & 0xff00, 0u);
        EXPECT_NEAR(static_cast<int>(overPanel >> 8 & 0xff), 128, 1);
        EXPECT_EQ(overPanel & 0xff, 0u);
        EXPECT_EQ(At(50, 160), 0xffffffu);  // the card
        EXPECT_EQ(At(20, 140), 0x00ff00u);  // outside its rounded corner: the panel beneath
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

// A text's texture holds only the inked part of its line box, yet each pixel lands where a
// copy of the whole box puts it: the box centred in the label, also partly off the window, and
// its outline's copies offset by fractions of a pixel.
TEST_F(SceneRendererTest, TextLandsWhereACopyOfItsWholeLineBoxWould) {
    TTF_Font* font = TTF_OpenFont(SUDOKU_TEST_RESOURCES "/fonts/Roboto-Regular.ttf", 40);
    ASSERT_NE(font, nullptr);
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* expectedRenderer = SDL_CreateSoftwareRenderer(expected);
    const struct {
        const char* what;
        float x, y;  // the label's lower left, in scene pixels (y up)
        bool outlined;
    } cases[] = {
        {"inside", 20, 60, false},
        {"partly off the left and the top", -17, 178, false},
        {"outlined", 20, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Element* e = Box(canvas, "label", {c.x, c.y, 60, 50}, Color{0, 0, 0, 0});
        e->Get<Image>()->enabled = false;  // whose outline would frame the box
        auto* l = e->Add<Label>();
        l->text = "47";
        l->fontSize = 40;
        l->color = Color::Rgba8(255, 255, 255);
        Vec2 d{0, 0};
        if (c.outlined) {
            auto* o = e->Add<Outline>();
            o->effectColor = Color::Rgba8(255, 0, 0);
            o->effectDistance = d = {1.5f, -1.5f};
        }
        Draw();
        SDL_FillRect(expected, nullptr, 0);
        const float left = c.x, top = 200 - (c.y + 50);          // the label's box in the window
        auto blit = [&](SDL_Color colour, float dx, float dy) {  // the whole box, by SDL
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, "47", colour, 60);
            SDL_Texture* t = SDL_CreateTextureFromSurface(expectedRenderer, s);
            const SDL_FRect at{std::round(left + (60 - s->w) / 2.0f) + dx,
                               std::round(top + (50 - s->h) / 2.0f) + dy, static_cast<float>(s->w),
                               static_cast<float>(s->h)};
            SDL_RenderCopyF(expectedRenderer, t, nullptr, &at);
            SDL_RenderFlush(expectedRenderer);
            SDL_DestroyTexture(t);
            SDL_FreeSurface(s);
        };
        if (c.outlined)
            for (auto [dx, dy] : {std::pair{d.x, -d.y}, {d.x, d.y}, {-d.x, -d.y}, {-d.x, d.y}})
                blit({255, 0, 0, 255}, dx, dy);
        blit({255, 255, 255, 255}, 0, 0);
        int differ = 0, lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) {
                const uint32_t want =
                    static_cast<const uint32_t*>(expected->pixels)[y * expected->pitch / 4 + x];
                differ += At(x, y) != (want & 0xffffff);
                lit += At(x, y) != 0;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(lit, 100);
        e->SetActive(false);
    }
    SDL_DestroyRenderer(expectedRenderer);
    SDL_FreeSurface(expected);
    TTF_CloseFont(font);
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
        EXPECT_EQ(At(50, 47), 0xff0000u);   // and its upper edge (window y runs down)
        EXPECT_EQ(At(50, 44), 0x000000u);   // past it
        // The shape's own corner pixel lies over the outline, never over black.
        EXPECT_EQ(At(20, 50) & 0x00ff00u, 0u);
        EXPECT_NE(At(20, 50), 0u);
        rt.scene().DestroyImmediate(e);
    }
}
