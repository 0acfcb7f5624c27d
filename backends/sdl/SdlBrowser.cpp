/*
 * Passes an address to SDL only once MayOpen accepts it; refusals and failures are logged when
 * log_ is set.
 */
#include "backends/sdl/SdlBrowser.h"

#include <SDL.h>

#include "platform/ILog.h"

void SdlBrowser::OpenURL(const std::string& url) {
    if (!MayOpen(url)) {
        if (log_) log_->Line("not opened, not a web or mail address: " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0 && log_)
        log_->Line("could not open " + url + ": " + SDL_GetError());
}
