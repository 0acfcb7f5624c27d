// The scene model: a tree of elements with rectangle layout, and the components on them
// (graphics, labels, buttons, toggles, grid layouts, the game's own controllers).
//
// Layout follows the anchor/pivot rules: an element's rectangle is placed in its parent's by
// anchor min and max (fractions of the parent), pivot (fraction of its own rectangle),
// anchored position (offset of the pivot from the anchor point) and size delta (size beyond
// the anchored span), all in reference units; y grows upwards. Scale applies around the pivot
// to the element and everything below it. A top-level element with a CanvasScaler maps
// reference units to screen pixels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"

class Element;
class Scene;

// A pointer event in screen pixels, origin at the lower left of the window.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
};

enum PointerHandles : unsigned {
    kHandlesDown = 1,
    kHandlesUp = 2,
    kHandlesClick = 4,
    kHandlesDrag = 8,
};

// Base of everything attached to an element. Start runs on the component's first frame with
// its element active; Update on every frame while it is active.
class Component {
  public:
    Component() = default;
    // A copy (a template's clone) is a component of its own: on no element until attached, not
    // started, not destroyed, whatever the original has been through.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component& other) {
        enabled = other.enabled;
        return *this;
    }
    virtual ~Component() = default;
    Element* element() const { return element_; }
    bool started() const { return started_; }
    bool enabled = true;

    virtual void Awake() {}      // at once when added, before anything else sees it
    virtual void Start() {}      // first frame with the element active
    virtual void Update() {}     // every frame while active
    virtual void OnDestroy() {}  // before the element goes away
    // Components the platform knows how to copy when a template is cloned; game components
    // are attached by code after cloning and return nothing here.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Pointer handling: the first component up the chain from the touched element that
    // declares a kind gets that kind of event.
    virtual unsigned PointerHandled() const { return 0; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}

  private:
    friend class Element;
    friend class Scene;
    Element* element_ = nullptr;
    bool started_ = false;
    bool destroyed_ = false;
};

// Something drawn: a colour, and whether it catches the pointer.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
};

enum class ImageType { Simple, Sliced };

// A filled rectangle or a sprite, tinted by the colour. No sprite draws a plain rectangle;
// `cornerRadius` (reference units) rounds it.
class Image : public Graphic {
  public:
    std::string sprite;  // resource name of the picture, "" for none
    float cornerRadius = 0;
    bool preserveAspect = false;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    Center,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Label : public Graphic {
  public:
    Label() { raycastTarget = false; }
    std::string text;
    float fontSize = 30;  // reference units
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Label>(*this); }
};

// An outline drawn around the element's graphic.
class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Outline>(*this); }
};

class Button : public Component {
  public:
    bool interactable = true;
    Event<> onClick;
    bool pressed() const { return pressed_; }  // a finger is down on it, for the pressed look
    unsigned PointerHandled() const override { return kHandlesClick | kHandlesDown | kHandlesUp; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = interactable; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;
    std::unique_ptr<Component> Clone() const override;

  private:
    bool pressed_ = false;
};

class ToggleGroup;

// An on/off switch. Listeners hear only real changes.
class Toggle : public Component {
  public:
    ~Toggle() override;
    bool interactable = true;
    Event<bool> onValueChanged;
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // tells the listeners when the value changes
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }
    unsigned PointerHandled() const override { return kHandlesClick; }
    void OnPointerClick(const PointerEvent&) override;

  private:
    friend class ToggleGroup;
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

// Toggles of which at most one is on: turning one on turns the others off.
class ToggleGroup : public Component {
  public:
    ~ToggleGroup() override;
    bool allowSwitchOff = false;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void TurnOthersOff(Toggle* on);
    std::vector<Toggle*> toggles_;
};

// A single-line text field.
class TextInput : public Component {
  public:
    std::string text;
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    void SetText(const std::string& t);
    std::unique_ptr<Component> Clone() const override;
};

enum class GridAlign { UpperLeft, UpperCenter, MiddleCenter };

// Places the active children in rows from the upper left, in child order.
class GridLayout : public Component {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit in the width
    GridAlign alignment = GridAlign::UpperLeft;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<GridLayout>(*this);
    }
};

// Maps reference units to pixels on a top-level element: the scale factor blends the width
// and height ratios logarithmically by `matchWidthOrHeight` (0 width, 1 height).
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{750, 1334};
    float matchWidthOrHeight = 0;
    float ScaleFactor(Vec2 screen) const;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CanvasScaler>(*this);
    }
};

// A position and scale per axis that maps an element's local space to screen pixels.
struct Xform {
    Vec2 offset;
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    Vec2 Inverse(Vec2 p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
};

class Element {
  public:
    explicit Element(std::string name = "") : name(std::move(name)) {}
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string name;
    std::vector<std::string> tags;
    bool HasTag(const std::string& tag) const;

    // Layout, in reference units.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 scale{1, 1, 1};
    Vec3 rotation{0, 0, 0};  // degrees; only z turns what is drawn
    // The pivot's position relative to the parent's pivot (the local position).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 p);
    // Stretches to fill the parent.
    void Stretch(float inset = 0);

    bool activeSelf() const { return active_; }
    void SetActive(bool on) { active_ = on; }
    bool ActiveInHierarchy() const;

    Element* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    Element* AddChild(std::string childName);
    Element* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    int SiblingIndex() const;
    void SetAsLastSibling();
    Scene* scene() const { return scene_; }

    // Components. Add attaches and runs Awake; Get finds the first of a type (or a subclass).
    template <class T, class... A>
    T* Add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetInParent() const {
        for (const Element* e = this; e; e = e->parent_)
            if (T* t = e->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Descendants by name or tag, depth first, active or not.
    Element* Find(const std::string& childName) const;
    Element* FindPath(const std::string& path) const;  // "a/b/c" through direct children
    void FindAllWithTag(const std::string& tag, std::vector<Element*>& out) const;

    // The rectangle in its parent's (unscaled) space, and in screen pixels.
    Rect LocalRect() const;
    Rect ScreenRect() const;
    Xform ToScreen() const;  // maps local (rectangle) space to screen pixels
    // The steps of those, for a walk down the tree that has the parent's already: the
    // rectangle the anchors, pivot and size delta give in the parent's rectangle (not for a
    // canvas or a grid's cell), the map to the screen from the parent's, and a rectangle's
    // bounds on the screen.
    Rect RectIn(const Rect& parentRect) const;
    Xform ToScreenFrom(const Xform& parentToScreen, const Rect& local) const;
    static Rect ScreenBounds(const Xform& toScreen, const Rect& local);
    // Screen pixels to coordinates relative to the element's pivot, in its own units.
    Vec2 ScreenToLocal(Vec2 screen) const;
    float ScreenRotation() const;  // degrees of z rotation summed up the chain

    bool destroyed() const { return destroyed_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    Rect ParentRect() const;  // the parent's rectangle in the parent's own space

    bool active_ = true;
    bool destroyed_ = false;
    Element* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

class Scheduler;
class Animator;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Element& root() { return root_; }

    // The window: its size in pixels, and the orientation that follows from it (portrait when
    // taller than wide) unless one is forced.
    void SetScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screen_; }
    ScreenOrientation orientation() const { return orientation_; }
    void ForceOrientation(std::optional<ScreenOrientation> o);
    float CameraAspect() const { return screen_.y > 0 ? screen_.x / screen_.y : 1; }

    Element* Find(const std::string& name) const { return root_.Find(name); }
    std::vector<Element*> FindAllWithTag(const std::string& tag) const;

    // A copy of the template (its elements and platform components) as the last child of
    // `parent`, named like the template.
    Element* Instantiate(const Element& templ, Element* parent);
    // Removal at the end of the frame (components hear OnDestroy then); the element is hidden
    // from then on. DestroyImmediate removes at once.
    void Destroy(Element* e);
    void DestroyImmediate(Element* e);

    // Pointer input in screen pixels (origin lower left). Handled at once.
    void PointerDown(Vec2 p);
    void PointerMove(Vec2 p);
    void PointerUp(Vec2 p);
    bool PointerIsDown() const { return pointerDown_; }
    // Where the last press began (screen pixels); none before the first.
    std::optional<Vec2> LastPress() const { return lastPress_; }
    // The topmost active element under the point that catches the pointer.
    Element* HitTest(Vec2 p) const;

    // The frame: Start of new components, then Update of all active ones, in the order they
    // were added.
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();  // end of frame
    bool HasPendingStarts() const;

    // Set by the runtime: where sequences and animations of destroyed things are ended.
    void SetOwners(Scheduler* scheduler, Animator* animator) {
        scheduler_ = scheduler;
        animator_ = animator;
    }
    uint64_t changeCount() const { return changes_; }  // bumps on structural changes
    void MarkChanged() { ++changes_; }

  private:
    friend class Element;
    void Register(Component* c);
    void Unregister(Element* e);  // the element and its subtree are going away
    void CloneInto(const Element& from, Element* to);
    bool IsActiveComponent(const Component* c) const;

    Element root_;
    Vec2 screen_{750, 1334};
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    std::optional<ScreenOrientation> forced_;
    std::vector<Component*> components_;  // creation order; null where one was removed
    std::vector<Element*> pendingDestroy_;
    Scheduler* scheduler_ = nullptr;
    Animator* animator_ = nullptr;
    uint64_t changes_ = 0;

    bool pointerDown_ = false;
    PointerEvent pointer_;
    std::optional<Vec2> lastPress_;
    Component* downTarget_ = nullptr;
    Component* clickTarget_ = nullptr;
    Component* dragTarget_ = nullptr;
};
