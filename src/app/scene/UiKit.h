// The small set of helpers every screen of the main scene is built with: placed elements,
// panels, labels (localised or not), buttons, toggles and icon buttons, and the plain palette
// they start in before the colour scheme restyles them.
#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Scene.h"

class UiKit {
  public:
    // Start colours; ThemeManager repaints most of them from the current scheme.
    static const Color kPaper;   // screens and cards
    static const Color kInk;     // ordinary text
    static const Color kMuted;   // secondary text
    static const Color kAccent;  // buttons and accent text
    static const Color kEdge;    // outlines
    static const Color kDim;     // the dimming layer behind modal panels: plain black, which
                                 // stays clean over the dark schemes

    // An element placed by one anchor point, pivot, position and size (reference units).
    static Element* Place(Element* parent, const std::string& name, Vec2 anchor, Vec2 pivot,
                          Vec2 position, Vec2 size);
    // An element spanning anchorMin..anchorMax of its parent, inset by `size` (negative grows).
    static Element* Span(Element* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                         Vec2 position = {0, 0}, Vec2 size = {0, 0});
    // A full-size layer over its parent.
    static Element* Layer(Element* parent, const std::string& name);

    // A first child "<name>Bleed" of a full-screen layer that carries its colour past the
    // stage's edges to the whole window, over anything that reaches out of the stage (the hint
    // badge); the scheme restyles it with the layer.
    static Image* Bleed(Element* layer, Color color);
    // A rounded card: an Image (and an Outline when `outlined`).
    static Image* Panel(Element* e, Color color, float radius = 24, bool outlined = false);
    // A label showing `text` as it is.
    static Label* Text(Element* e, const std::string& text, float size, Color color,
                       TextAlign align = TextAlign::Center, bool bold = false);
    // A label whose text comes from the localisation table (its LocalizedText sets it again on
    // the first frame).
    static Label* Localized(Element* e, const std::string& key, float size, Color color,
                            TextAlign align = TextAlign::Center, bool bold = false);
    // A button: a rounded Image to press and a centred caption child "<name>Text" taken from
    // the localisation key (none when the key is empty).
    static Button* TextButton(Element* parent, const std::string& name, const std::string& key,
                              Vec2 anchor, Vec2 position, Vec2 size, float fontSize = 34);
    // A square button with a glyph (a sprite name, or a short text when no sprite is given).
    static Button* IconButton(Element* parent, const std::string& name, const std::string& glyph,
                              Vec2 anchor, Vec2 position, float side);
    // A settings row: a localised caption on the left and a switch "<name>" on the right.
    static Toggle* ToggleRow(Element* parent, const std::string& name, const std::string& key,
                             float y, float width);
    // A picture child "<name>" filling `parent` less `inset`, tinted `tint`; the colour scheme
    // gives it its sprite.
    static Image* Icon(Element* parent, const std::string& name, Color tint, float inset = 14);
    // A picture at the left end of a button made by TextButton, "<name>Icon", tinted like its
    // caption; the caption is narrowed to the middle clear of it.
    static Image* LeadingIcon(Button* b, float side = 44);
    // The caption label of a button made by TextButton.
    static Label* CaptionOf(Button* b);
};
