/* The yardstick for the window's figures: a bare SDL2 program that opens a window of the game's size and
 * presents one unchanging canvas-sized texture at 60 Hz, as a game that redraws every frame at least does. */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 10;
    int width = argc > 3 ? atoi(argv[2]) : 518, height = argc > 3 ? atoi(argv[3]) : 921;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!w || !r) return 1;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1080, 1920);
    Uint32* px = malloc(1080 * 1920 * 4);
    for (int i = 0; i < 1080 * 1920; ++i) px[i] = 0xFF000000u | (Uint32)(i * 2654435761u >> 8);
    SDL_UpdateTexture(t, NULL, px, 1080 * 4);
    free(px);
    Uint64 end = SDL_GetTicks64() + (Uint64)seconds * 1000;
    while (SDL_GetTicks64() < end) {
        Uint64 start = SDL_GetTicks64();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) end = 0;
        SDL_RenderCopy(r, t, NULL, NULL);
        SDL_RenderPresent(r);
        Uint64 spent = SDL_GetTicks64() - start;
        if (spent < 16) SDL_Delay((Uint32)(16 - spent));
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
