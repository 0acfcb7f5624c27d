#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/Scheduler.h"

// ---- components ----

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && enabled) onClick.Invoke();
}

std::unique_ptr<Component> Button::Clone() const {
    auto b = std::make_unique<Button>();
    b->interactable = interactable;
    return b;
}

Toggle::~Toggle() {
    SetGroup(nullptr);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) std::erase(group_->toggles_, this);
    group_ = group;
    if (group_) {
        group_->toggles_.push_back(this);
        if (isOn_) group_->TurnOthersOff(this);
    }
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (on && group_) group_->TurnOthersOff(this);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactable || !enabled) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
    auto copy = toggles_;
    for (Toggle* t : copy)
        if (t != on) t->SetIsOn(false);
}

void TextInput::SetText(const std::string& t) {
    if (t == text) return;
    text = t;
    onValueChanged.Invoke(text);
}

std::unique_ptr<Component> TextInput::Clone() const {
    auto c = std::make_unique<TextInput>();
    c->text = text;
    c->readOnly = readOnly;
    return c;
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

// ---- elements ----

Element::~Element() = default;

bool Element::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->active_ || e->destroyed_) return false;
    return true;
}

Element* Element::AddChild(std::string childName) {
    auto child = std::make_unique<Element>(std::move(childName));
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    if (scene_) scene_->MarkChanged();
    return children_.back().get();
}

int Element::SiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Element::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    if (it == sib.end()) return;
    auto self = std::move(*it);
    sib.erase(it);
    sib.push_back(std::move(self));
    if (scene_) scene_->MarkChanged();
}

void Element::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->element_ = this;
    components_.push_back(std::move(c));
    if (scene_) scene_->Register(raw);
    raw->Awake();
}

Element* Element::Find(const std::string& childName) const {
    for (auto& c : children_) {
        if (c->name == childName && !c->destroyed_) return c.get();
        if (Element* e = c->Find(childName)) return e;
    }
    return nullptr;
}

Element* Element::FindPath(const std::string& path) const {
    const Element* e = this;
    size_t start = 0;
    while (e && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Element* next = nullptr;
        for (auto& c : e->children_)
            if (c->name == part && !c->destroyed_) next = c.get();
        e = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Element*>(e);
}

void Element::FindAllWithTag(const std::string& tag, std::vector<Element*>& out) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->HasTag(tag)) out.push_back(c.get());
        c->FindAllWithTag(tag, out);
    }
}

void Element::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

namespace {
bool IsCanvas(const Element* e) {
    return e->parent() && !e->parent()->parent() && e->Get<CanvasScaler>();
}

// Where a grid puts its k-th active child, in the grid's own space.
Rect GridCell(const GridLayout& g, Rect p, int k, int n) {
    int cols = g.columns;
    if (cols <= 0) {
        float step = g.cellSize.x + g.spacing.x;
        cols = step > 0 ? static_cast<int>(std::floor((p.w + g.spacing.x + 0.001f) / step)) : 1;
    }
    cols = std::max(1, cols);
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    float totalW = usedCols * g.cellSize.x + std::max(0, usedCols - 1) * g.spacing.x;
    float totalH = rows * g.cellSize.y + std::max(0, rows - 1) * g.spacing.y;
    float left = p.x;
    float top = p.y + p.h;
    if (g.alignment != GridAlign::UpperLeft) left = p.x + (p.w - totalW) / 2;
    if (g.alignment == GridAlign::MiddleCenter) top = p.y + p.h - (p.h - totalH) / 2;
    int c = k % cols;
    int r = k / cols;
    return {left + c * (g.cellSize.x + g.spacing.x), top - (r + 1) * g.cellSize.y - r * g.spacing.y,
            g.cellSize.x, g.cellSize.y};
}
}  // namespace

Rect Element::ParentRect() const {
    return parent_ ? parent_->LocalRect() : Rect{};
}

Rect Element::LocalRect() const {
    if (!parent_)
        return {0, 0, scene_ ? scene_->screenSize().x : 0, scene_ ? scene_->screenSize().y : 0};
    if (IsCanvas(this)) {
        Vec2 s = scene_ ? scene_->screenSize() : Vec2{};
        float f = Get<CanvasScaler>()->ScaleFactor(s);
        return {0, 0, s.x / f, s.y / f};
    }
    Rect p = ParentRect();
    if (const GridLayout* g = parent_->Get<GridLayout>(); g && g->enabled) {
        int k = 0, n = 0;
        for (auto& c : parent_->children_) {
            if (!c->active_ || c->destroyed_) continue;
            if (c.get() == this) k = n;
            ++n;
        }
        if (active_) return GridCell(*g, p, k, n);
    }
    return RectIn(p);
}

Rect Element::RectIn(const Rect& p) const {
    float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
    float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Xform Element::ToScreen() const {
    if (!parent_) return {};
    if (IsCanvas(this)) {
        float f = Get<CanvasScaler>()->ScaleFactor(scene_ ? scene_->screenSize() : Vec2{});
        return {{0, 0}, {f, f}};
    }
    return ToScreenFrom(parent_->ToScreen(), LocalRect());
}

Xform Element::ToScreenFrom(const Xform& px, const Rect& r) const {
    Vec2 pp{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
    Vec2 s{scale.x, scale.y};
    return {{px.offset.x + px.scale.x * (pp.x - pp.x * s.x),
             px.offset.y + px.scale.y * (pp.y - pp.y * s.y)},
            {px.scale.x * s.x, px.scale.y * s.y}};
}

Rect Element::ScreenRect() const {
    return ScreenBounds(ToScreen(), LocalRect());
}

Rect Element::ScreenBounds(const Xform& x, const Rect& r) {
    Vec2 a = x.Apply({r.x, r.y});
    Vec2 b = x.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 Element::ScreenToLocal(Vec2 screen) const {
    Xform x = ToScreen();
    if (x.scale.x == 0 || x.scale.y == 0) return {};
    Vec2 p = x.Inverse(screen);
    Rect r = LocalRect();
    return {p.x - (r.x + r.w * pivot.x), p.y - (r.y + r.h * pivot.y)};
}

float Element::ScreenRotation() const {
    float z = 0;
    for (const Element* e = this; e; e = e->parent_) z += e->rotation.z;
    return z;
}

Vec2 Element::LocalPosition() const {
    Rect r = LocalRect();
    Vec2 pp{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
    if (!parent_) return pp;
    Rect p = ParentRect();
    return {pp.x - (p.x + p.w * parent_->pivot.x), pp.y - (p.y + p.h * parent_->pivot.y)};
}

void Element::SetLocalPosition(Vec2 p) {
    Vec2 now = LocalPosition();
    anchoredPosition = anchoredPosition + (p - now);
}

// ---- scene ----

Scene::Scene() : root_("root") {
    root_.scene_ = this;
    root_.anchorMin = {0, 0};
    root_.anchorMax = {1, 1};
}

Scene::~Scene() {
    // Components hear OnDestroy as when the scene is unloaded.
    for (Component* c : components_)
        if (c && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    components_.clear();
}

void Scene::SetScreenSize(Vec2 pixels) {
    screen_ = pixels;
    if (!forced_)
        orientation_ =
            pixels.y > pixels.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    MarkChanged();
}

void Scene::ForceOrientation(std::optional<ScreenOrientation> o) {
    forced_ = o;
    if (o)
        orientation_ = *o;
    else
        SetScreenSize(screen_);
}

std::vector<Element*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<Element*> out;
    root_.FindAllWithTag(tag, out);
    return out;
}

void Scene::CloneInto(const Element& from, Element* to) {
    to->tags = from.tags;
    to->anchorMin = from.anchorMin;
    to->anchorMax = from.anchorMax;
    to->pivot = from.pivot;
    to->anchoredPosition = from.anchoredPosition;
    to->sizeDelta = from.sizeDelta;
    to->scale = from.scale;
    to->rotation = from.rotation;
    to->active_ = from.active_;
    for (auto& c : from.components_)
        if (auto copy = c->Clone()) to->Attach(std::move(copy));
    for (auto& child : from.children_)
        if (!child->destroyed_) CloneInto(*child, to->AddChild(child->name));
}

Element* Scene::Instantiate(const Element& templ, Element* parent) {
    Element* e = parent->AddChild(templ.name);
    CloneInto(templ, e);
    e->active_ = true;
    return e;
}

void Scene::Register(Component* c) {
    components_.push_back(c);
}

void Scene::Unregister(Element* e) {
    for (auto& child : e->children_) Unregister(child.get());
    for (auto& c : e->components_) {
        Component* raw = c.get();
        if (raw->destroyed_) continue;
        raw->destroyed_ = true;
        raw->OnDestroy();
        if (scheduler_) scheduler_->StopAll(raw);
        std::replace(components_.begin(), components_.end(), raw, static_cast<Component*>(nullptr));
        if (downTarget_ == raw) downTarget_ = nullptr;
        if (clickTarget_ == raw) clickTarget_ = nullptr;
        if (dragTarget_ == raw) dragTarget_ = nullptr;
    }
    if (scheduler_) scheduler_->StopAll(e);
    if (animator_) animator_->Forget(e);
}

void Scene::Destroy(Element* e) {
    if (!e || e == &root_ || e->destroyed_) return;
    e->destroyed_ = true;
    pendingDestroy_.push_back(e);
    MarkChanged();
}

void Scene::DestroyImmediate(Element* e) {
    if (!e || e == &root_ || !e->parent_) return;
    Unregister(e);
    std::erase(pendingDestroy_, e);
    auto& sib = e->parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [e](auto& p) { return p.get() == e; });
    MarkChanged();
    if (it != sib.end()) sib.erase(it);  // deletes e and its subtree
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        // Remove the outermost pending elements; those below them go with them.
        std::vector<Element*> batch;
        for (Element* e : pendingDestroy_) {
            bool covered = false;
            for (Element* a = e->parent_; a; a = a->parent_)
                if (a->destroyed_) covered = true;
            if (!covered) batch.push_back(e);
        }
        pendingDestroy_.clear();
        for (Element* e : batch) DestroyImmediate(e);
    }
    std::erase(components_, nullptr);
}

bool Scene::IsActiveComponent(const Component* c) const {
    return c && c->enabled && !c->destroyed_ && c->element_->ActiveInHierarchy();
}

bool Scene::HasPendingStarts() const {
    for (Component* c : components_)
        if (c && !c->started_ && IsActiveComponent(c)) return true;
    return false;
}

void Scene::RunStarts() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !IsActiveComponent(c)) continue;
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunUpdates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->started_ && IsActiveComponent(c)) c->Update();
    }
}

namespace {
void HitWalk(const Element& e, Vec2 p, Element*& best) {
    if (!e.activeSelf() || e.destroyed()) return;
    if (const Graphic* g = e.Get<Graphic>();
        g && g->enabled && g->raycastTarget && e.ScreenRect().Contains(p))
        best = const_cast<Element*>(&e);
    for (auto& c : e.children()) HitWalk(*c, p, best);
}

Component* FirstHandler(Element* hit, unsigned kind) {
    for (Element* e = hit; e; e = e->parent())
        for (auto& c : e->components())
            if (c->enabled && (c->PointerHandled() & kind)) return c.get();
    return nullptr;
}
}  // namespace

Element* Scene::HitTest(Vec2 p) const {
    Element* best = nullptr;
    for (auto& c : root_.children()) HitWalk(*c, p, best);
    return best;
}

void Scene::PointerDown(Vec2 p) {
    pointerDown_ = true;
    pointer_ = {p, p, {0, 0}};
    lastPress_ = p;
    Element* hit = HitTest(p);
    downTarget_ = FirstHandler(hit, kHandlesDown);
    clickTarget_ = FirstHandler(hit, kHandlesClick);
    dragTarget_ = FirstHandler(hit, kHandlesDrag);
    if (downTarget_) downTarget_->OnPointerDown(pointer_);
}

void Scene::PointerMove(Vec2 p) {
    if (!pointerDown_) return;
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    // A drag that belongs to something other than the pressed control cancels its click.
    Vec2 moved = p - pointer_.pressPosition;
    if (dragTarget_ && dragTarget_ != clickTarget_ && moved.x * moved.x + moved.y * moved.y > 100)
        clickTarget_ = nullptr;
    if (dragTarget_) dragTarget_->OnDrag(pointer_);
}

void Scene::PointerUp(Vec2 p) {
    if (!pointerDown_) return;
    pointerDown_ = false;
    pointer_.delta = p - pointer_.position;
    pointer_.position = p;
    Component* down = downTarget_;
    Component* click = clickTarget_;
    downTarget_ = clickTarget_ = dragTarget_ = nullptr;
    if (down && (down->PointerHandled() & kHandlesUp)) down->OnPointerUp(pointer_);
    if (click && FirstHandler(HitTest(p), kHandlesClick) == click) click->OnPointerClick(pointer_);
}
