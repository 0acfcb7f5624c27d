/*
 * Copies text to and from SDL's clipboard; passing c_str() means a text ends at its first NUL.
 */
#include "backends/sdl/SdlClipboard.h"

#include <SDL.h>

void SdlClipboard::SetText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::GetText() const {
    char* t = SDL_GetClipboardText();  // "" when empty; always freed by us
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}
