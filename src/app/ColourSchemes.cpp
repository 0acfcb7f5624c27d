#include "app/ColourSchemes.h"

#include <cstdint>

namespace {

Color Hex(uint32_t rgb) {
    return Color::Rgba8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb));
}

// The colours of one scheme; sprites stay unnamed until the icon set is chosen.
struct Palette {
    uint32_t dark, light, digit, right, wrong, note, box, selected, peer, wrongBox, background,
        text, accent, doneText, adText, spent;
    const char* nameKey;
};

Theme FromPalette(const Palette& p) {
    Theme t;
    t.darkColor = Hex(p.dark);
    t.lightColor = Hex(p.light);
    t.defultNumColor = Hex(p.digit);
    t.rightNumColor = Hex(p.right);
    t.wroungNumColor = Hex(p.wrong);
    t.hintNumColor = Hex(p.note);
    t.boxNormalColor = Hex(p.box);
    t.boxSelectedColor = Hex(p.selected);
    t.boxHighlight = Hex(p.peer);
    t.boxWithWorngNum = Hex(p.wrongBox);
    t.Bacground = Hex(p.background);
    t.Textcol = Hex(p.text);
    t.advancedNumCol = Hex(p.accent);
    t.themtxt = p.nameKey;
    t.sdonetxt = Hex(p.doneText);
    t.addtxt = Hex(p.adText);
    t.deactiveButton = Hex(p.spent);
    return t;
}

// In the dark schemes "dark" is the strong line colour of the board, so it is the light one.
constexpr Palette kClassic{0x2B3A55, 0xC9D3E3, 0x1F2A44, 0x2E7D32, 0xC62828,       0x4F5D73,
                           0xFFFFFF, 0xBBDEFB, 0xE6EDF7, 0xFFCDD2, 0xF3F6FA,       0x1F2A44,
                           0x1A5FBF, 0x1F2A44, 0x1A5FBF, 0xA9B4C4, "theme_classic"};
constexpr Palette kSand{0x5A4632, 0xE6D9C2, 0x3B2F22, 0x2E7D32, 0xB71C1C,    0x6B5B47,
                        0xFFFDF8, 0xF3D9A4, 0xF4EBDD, 0xF8CFC8, 0xFBF6EC,    0x3B2F22,
                        0x9A5414, 0x3B2F22, 0x9A5414, 0xC9BBA5, "theme_sand"};
constexpr Palette kAmber{0xCFB991, 0x3A3128, 0xF1E6D2, 0x81C784, 0xFF7A70,     0xBFAF95,
                         0x2A241E, 0x5C4424, 0x3A3129, 0x5A2A26, 0x1E1A16,     0xF1E6D2,
                         0xF0A347, 0xF1E6D2, 0xF0A347, 0x5E5448, "theme_amber"};
constexpr Palette kGraphite{0xAEB8C8, 0x2A303A, 0xE8ECF2, 0x81C784, 0xFF7B7B,        0xA3AEBE,
                            0x1E232B, 0x2F4C78, 0x29303B, 0x4A2329, 0x15181D,        0xE8ECF2,
                            0x6AAEFF, 0xE8ECF2, 0x6AAEFF, 0x4A5363, "theme_graphite"};

}  // namespace

std::vector<Theme> ColourSchemes() {
    return {FromPalette(kClassic), FromPalette(kSand), FromPalette(kAmber), FromPalette(kGraphite)};
}
