/*
 * Builds a code from the first preferred locale, lowering the language before the country is added
 * as given: "DE" and "AT" make "de-AT".
 */
#include "backends/sdl/SdlSystemLanguage.h"

#include <SDL.h>

#include <cctype>

std::string SdlSystemLanguage::Language() const {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && locales[0].language[0]) {
            code = locales[0].language;
            for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (locales[0].country) code += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return code;
}
