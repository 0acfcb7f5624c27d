// One colour scheme of the game: the colours, sprites and the name key that restyle every
// screen and every cell. A plain value; the four schemes are made with the scene.
#pragma once

#include <string>

#include "platform/Math.h"

struct Theme {
    Color darkColor;         // dark elements, board outlines; start colour of the reveal covers
    Color lightColor;        // light elements, low outlines; swatch of the scheme's own toggle
    Color defultNumColor;    // digits in the cells
    Color rightNumColor;     // kept with the scheme; nothing draws it
    Color wroungNumColor;    // marked digits and ruled-out notes
    Color hintNumColor;      // notes
    Color boxNormalColor;    // ordinary cell background and pause cover; end colour of the reveal
    Color boxSelectedColor;  // selected cell and cells holding the selected digit
    Color boxHighlight;      // peers of the selected cell
    Color boxWithWorngNum;   // kept with the scheme; nothing draws it
    Color Bacground;         // backgrounds and number-pad buttons
    Color Textcol;           // ordinary texts, pad captions, notes-button label while notes are off
    Color advancedNumCol;    // accent texts and buttons, notes-button label while notes are on
    std::string themtxt;     // localisation key of the scheme's display name

    // Sprites are resource names of pictures ("" for none).
    std::string icon1;  // Icons1; also the notes button while notes mode is off
    std::string icon2;
    std::string icon3;
    std::string icon4;
    std::string Pause;      // the pause button
    std::string MainMenu1;  // menuicon1 and finishicon
    std::string MainMenu2;
    std::string MainMenu3;
    std::string MainMenu4;
    std::string MainMenu5;
    std::string MainMenu6;
    std::string MainMenu7;
    std::string MainMenu8;          // menuicon8 and menuicon9
    std::string pencilactiveimage;  // the notes button while notes mode is on
    std::string sdone1;             // done1 and done4
    std::string sdone2;             // done2 and done5
    Color sdonetxt;                 // donetxt, donetxt2
    Color addtxt;                   // txtadd
    Color deactiveButton;           // captions of pad buttons whose digit is complete
    std::string xicon;              // the images of iconx
    std::string rovnoicon;          // the images of iconrovno
};
