/* The floor of the window measurements: a bare SDL window of the game's size with SDL's
 * software renderer, filled once and then asleep in SDL_WaitEvent until it is closed. What the
 * game costs beyond this, SDL and the X server do not.
 *
 *   floor [KEYS]    with KEYS, a key press fills it with another colour (for key -> frame)
 *
 * Built by measure.sh with cc floor.c $(sdl2-config --cflags --libs). */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argv;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 396, 704, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    int shade = 0;
    int dirty = 1;
    for (;;) {
        if (dirty) {
            SDL_SetRenderDrawColor(renderer, 240, 240 - shade, 230, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            dirty = 0;
        }
        SDL_Event ev;
        if (!SDL_WaitEvent(&ev)) break;
        if (ev.type == SDL_QUIT) break;
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED) dirty = 1;
        if (argc > 1 && ev.type == SDL_KEYDOWN) {
            shade = shade ? 0 : 40;
            dirty = 1;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
