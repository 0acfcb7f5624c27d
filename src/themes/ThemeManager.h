// The colour-scheme controller: holds the four schemes, knows the current one, lets the player
// choose with the scheme toggles or the next-scheme button, stores the choice and restyles the
// screens around the board. It also flips the notes button's look and starts the game clock.
#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Scene.h"
#include "themes/Theme.h"

class ThemeManager : public Component {
  public:
    ThemeManager();
    ~ThemeManager() override;

    // --- Selection (fields set with the scene unless said otherwise) ---
    int click = 0;  // next-scheme button: index last chosen with it; -1 is "before scheme 0"
    static ThemeManager* intance;        // the one manager, set when it is created
    Image* Icons1 = nullptr;             // the notes-button image in its idle look (also restyled)
    Label* pencilactive = nullptr;       // the notes-button label
    bool checkPencil = false;            // the notes button shows its active look
    Image* pencilactiveimage = nullptr;  // the image that takes the active notes sprite
    std::vector<Toggle*> themeToggles;   // one per scheme, in scheme order, in one ToggleGroup;
                                         // each toggle's element carries its swatch Image
    std::vector<Theme> themes;           // index = scheme index
    int warningclick = 0;  // next-scheme presses in day/night mode since the last notice
    // A scheme was chosen and the screens around the board restyled: the board, which listens,
    // redraws in it.
    Event<> schemeChosen;

    // --- Restyling targets; list entries may be null and are skipped ---
    std::vector<Outline*> outlinesudoku;  // the board's outlines
    std::vector<Graphic*> lightColorElements;
    std::vector<Graphic*> DarkColorElements;
    std::vector<Graphic*> BackgroundElements;
    std::vector<Graphic*> Text;
    std::vector<Graphic*> AdvencadText;
    std::vector<Label*> ThemName;  // labels showing the scheme's localised name
    Image* Icons2 = nullptr;
    Image* Icons3 = nullptr;
    Image* Icons4 = nullptr;
    TextInput* inputField = nullptr;  // its element also carries an Image and an Outline
    Image* menuicon1 = nullptr;
    Image* menuicon2 = nullptr;
    Image* menuicon3 = nullptr;
    Image* menuicon4 = nullptr;
    Image* menuicon5 = nullptr;
    Image* menuicon6 = nullptr;
    Image* menuicon7 = nullptr;
    Image* menuicon8 = nullptr;
    Image* menuicon9 = nullptr;
    Image* finishicon = nullptr;
    Image* done1 = nullptr;
    Image* done2 = nullptr;
    Image* done4 = nullptr;
    Image* done5 = nullptr;
    Image* Pause = nullptr;
    std::vector<Image*> iconx;
    std::vector<Image*> iconrovno;
    std::vector<Button*> btnmenus;  // each button's element carries an Image
    std::vector<Outline*> lowoutline;
    Button* copy = nullptr;  // its element carries an Image
    Label* donetxt = nullptr;
    Label* donetxt2 = nullptr;
    Label* txtadd = nullptr;

    // --- Operations ---
    // The scheme in use: themes[SelectedToggle()], read afresh at every call. With no schemes
    // at all (a scene still being built) a default-coloured scheme.
    const Theme& CurrentTheme() const;
    int SelectedToggle() const;   // first scheme toggle that is on; 0 when none is
    void SwitchThem(int index);   // choose scheme `index` (day/night mode), no report
    void changethems(int index);  // choose scheme `index` and report the time spent in schemes
    void buttonswitch();          // the next-scheme button
    void pencilclick();           // flip the notes button's look
    void StartTimer();            // start a game clock on this manager's object
    void UpdateTheme();           // restyle every screen from CurrentTheme()
    void SetUpToggle();           // swatches, listeners and the stored choice (first frame)

    void Start() override;

  private:
    void ChooseScheme(int index);  // the five steps shared by SwitchThem and changethems
};
