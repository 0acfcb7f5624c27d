#include "app/SceneToast.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "themes/ThemeManager.h"

namespace {

// Places the showing plate again when the window turns or changes its size.
class ToastFollower : public Component {
  public:
    std::function<void()> replace;
    Vec2 screen;  // the window the plate was placed for

    void Update() override {
        const Vec2 now = Runtime::Get().scene().screenSize();
        if (now.x == screen.x && now.y == screen.y) return;
        screen = now;
        if (replace) replace();
    }
};

}  // namespace

void SceneToast::Make(Scene& scene) {
    canvas_ = scene.root().AddChild("toastCanvas");
    auto* scaler = canvas_->Add<CanvasScaler>();
    scaler->referenceResolution = {750, 1334};
    scaler->matchWidthOrHeight = 0.5f;
    box_ = canvas_->AddChild("toast");
    box_->anchorMin = box_->anchorMax = {0.5f, 0};
    box_->pivot = {0.5f, 0};
    box_->anchoredPosition = {0, 120};
    box_->sizeDelta = {640, 88};
    auto* bg = box_->Add<Image>();
    bg->color = Color{0.13f, 0.13f, 0.15f, 0.92f};
    bg->cornerRadius = 44;
    bg->raycastTarget = false;  // a toast never catches a tap meant for the game
    Element* text = box_->AddChild("toastText");
    text->Stretch(12);
    label_ = text->Add<Label>();
    label_->color = Color{1, 1, 1, 1};
    label_->fontSize = 30;
    box_->Add<ToastFollower>()->replace = [this] { Relayout(Runtime::Get().scene()); };
}

namespace {

// The union of the shown rectangles of the named elements, in screen pixels; empty if none.
Rect ShownUnion(const Scene& scene, std::initializer_list<const char*> names) {
    Rect u;
    for (const char* n : names) {
        const Element* e = scene.Find(n);
        if (!e || !e->ActiveInHierarchy()) continue;
        const Rect r = e->ScreenRect();
        if (r.w <= 0 || r.h <= 0) continue;
        if (u.w <= 0) {
            u = r;
            continue;
        }
        const float x1 = std::max(u.x + u.w, r.x + r.w), y1 = std::max(u.y + u.h, r.y + r.h);
        u.x = std::min(u.x, r.x);
        u.y = std::min(u.y, r.y);
        u.w = x1 - u.x;
        u.h = y1 - u.y;
    }
    return u;
}

// Whether the game screen shows with nothing over its pad: a finger on the pad's middle would
// reach the pad (its drag strip or a button).
bool PadInSight(const Scene& scene) {
    const Element* pad = scene.Find("lowBtns");
    if (!pad || !pad->ActiveInHierarchy()) return false;
    const Rect r = pad->ScreenRect();
    if (r.w <= 0 || r.h <= 0) return false;
    for (const Element* hit = scene.HitTest(r.Center()); hit; hit = hit->parent())
        if (hit == pad || hit->name == "numberDrag") return true;
    return false;
}

// Lines of `text` in a plate `width` units wide, estimated from the characters (about half the
// font size wide each) where the renderer cannot tell.
int EstimatedLines(const std::string& text, float width, float fontSize) {
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    const float perLine = std::max(1.0f, (width - 24) / (fontSize * 0.52f));
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(chars) / perLine)));
}

}  // namespace

void SceneToast::Show(const std::string& text, float seconds) {
    Runtime& rt = Runtime::Get();
    Scene& scene = rt.scene();
    if (!canvas_ || canvas_->destroyed()) Make(scene);
    canvas_->SetAsLastSibling();  // drawn last, so on top
    // The scheme's colours turned round: its text colour as the plate and its background as
    // the text, which stands out from the screens of the light and the dark schemes alike.
    if (const ThemeManager* themes = ThemeManager::intance; themes && !themes->themes.empty()) {
        const Theme& s = themes->CurrentTheme();
        if (auto* plate = box_->Get<Image>())
            plate->color = Color{s.Textcol.r, s.Textcol.g, s.Textcol.b, 0.94f};
        label_->color = s.Bacground;
    }
    label_->text = text;
    Relayout(scene);
    box_->SetActive(true);
    rt.scheduler().Stop(hide_);
    hide_ = rt.scheduler().Start(box_, HideAfter(seconds));
}

void SceneToast::Relayout(const Scene& scene) {
    auto* scaler = canvas_->Get<CanvasScaler>();
    // Sized like the game's canvas, which follows the orientation.
    bool landscape = false;
    if (const Element* game = scene.Find("canvas"))
        if (const auto* from = game->Get<CanvasScaler>()) {
            scaler->referenceResolution = from->referenceResolution;
            scaler->matchWidthOrHeight = from->matchWidthOrHeight;
            landscape = from->referenceResolution.x > from->referenceResolution.y;
        }
    if (auto* follower = box_->Get<ToastFollower>()) follower->screen = scene.screenSize();
    Place(scene, landscape);
}

// The plate grows with the text, so that a long notice is never clipped (its lines as the
// renderer wraps them, each 1.25 of the font size tall). On the game screen it stands just above
// the control buttons, so that the pad and the buttons stay in sight, and beside the top bar where
// that bar would be under it (landscape, where the bar leaves the upper right free); over the other
// screens low on the screen, clear of the panels' middle and the result's time, or at the top
// where low it would hide what was just pressed.
void SceneToast::Place(const Scene& scene, bool landscape) {
    constexpr float kWidest = 640, kMargin = 16, kGap = 8, kTop = 8, kFont = 30, kSmallFont = 26;
    label_->fontSize = kFont;
    const Vec2 screen = scene.screenSize();
    const float scale = canvas_->Get<CanvasScaler>()->ScaleFactor(screen);
    const Vec2 room{screen.x / scale, screen.y / scale};  // the window in the toast's units
    auto heightFor = [&](float width) {
        int lines = 0;
        if (measureLines)
            lines =
                measureLines(label_->text, static_cast<int>(std::lround(label_->fontSize * scale)),
                             static_cast<int>(std::floor((width - 24) * scale)));
        if (lines <= 0) lines = EstimatedLines(label_->text, width, label_->fontSize);
        return std::max(88.0f, 28 + static_cast<float>(lines) * label_->fontSize * 1.25f);
    };
    box_->anchorMin = box_->anchorMax = {0, 0};
    box_->pivot = {0.5f, 0};
    const Rect controls =
        ShownUnion(scene, {"pencilrect", "eriserRect", "themeRect", "backRect", "redoRect"});
    if (controls.w <= 0 || !PadInSight(scene)) {
        const float width = std::min(kWidest, room.x - 2 * kMargin);
        const float height = heightFor(width);
        float y = landscape ? 40.0f : 120.0f;
        // Never over what the finger has just pressed (the settings' next-scheme button, low
        // on the wide screen): then at the top of the screen instead.
        if (const auto press = scene.LastPress()) {
            const Vec2 at{press->x / scale, press->y / scale};
            if (std::fabs(at.x - room.x / 2) <= width / 2 + kGap && at.y >= y - kGap &&
                at.y <= y + height + kGap)
                y = room.y - kTop - height;
        }
        box_->sizeDelta = {width, height};
        box_->anchoredPosition = {room.x / 2, y};
        return;
    }
    const float bottom = (controls.y + controls.h) / scale + kGap;
    float left = kMargin, right = room.x - kMargin;
    float width = std::min(kWidest, right - left);
    float height = heightFor(width);
    // Beside the top bar's buttons when the plate would reach up to them and there is room,
    // at a slightly smaller size where the text needs it to fit there.
    const Rect bar = ShownUnion(scene, {"mainmenubtn", "modeLable", "timeLable", "pauseButton",
                                        "explainButton", "hintButton"});
    if (bar.w > 0 && bottom + height > bar.y / scale) {
        const float barRight = (bar.x + bar.w) / scale + kGap;
        const float besideWidth = std::min(kWidest, right - barRight);
        for (const float font : {kFont, kSmallFont}) {
            label_->fontSize = font;
            if (besideWidth >= 400 && bottom + heightFor(besideWidth) <= room.y - kTop) {
                left = barRight;
                width = besideWidth;
                height = heightFor(width);
                break;
            }
            label_->fontSize = kFont;
        }
    }
    const float centre = (controls.x + controls.w / 2) / scale;
    const float x = std::clamp(centre, left + width / 2, right - width / 2);
    const float y = std::min(bottom, room.y - kTop - height);
    box_->sizeDelta = {width, height};
    box_->anchoredPosition = {x, y};
}

Task SceneToast::HideAfter(float seconds) {
    co_await WaitRealSeconds{seconds};
    box_->SetActive(false);
}
