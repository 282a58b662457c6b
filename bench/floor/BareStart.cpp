// The floor of the game's start-up: a bare SDL program that does what the
// game's first windowed frame cannot do without. It starts SDL's video,
// events and controllers as the game does, opens a window of the given size
// with the renderer the game asks for (vsynced, the software one when that
// fails), opens the font files it is given and shapes a line with each, and
// presents one cleared frame. The start-up benchmark (bench/startup.sh)
// times the game's first frame against this.
// Usage: bare_start WIDTHxHEIGHT FONT...

#include <SDL.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <cstdio>
#include <vector>

namespace {

// The fonts opened at the game's size, each with one line shaped, so their
// tables are read as the game's first text reads them.
std::vector<hb_font_t*> openFonts(FT_Library library, int count, char** files) {
    std::vector<hb_font_t*> fonts;
    for (int i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, files[i], 0, &face) != 0) {
            std::fprintf(stderr, "cannot open %s\n", files[i]);
            continue;
        }
        FT_Set_Pixel_Sizes(face, 0, 32);
        hb_font_t* font = hb_ft_font_create_referenced(face);
        FT_Done_Face(face);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, "Play", -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        hb_buffer_destroy(buffer);
        fonts.push_back(font);
    }
    return fonts;
}

} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: bare_start WIDTHxHEIGHT FONT...\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "FreeType does not start\n");
        return 1;
    }
    const std::vector<hb_font_t*> fonts = openFonts(library, argc - 2, argv + 2);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xFF, 0xF3, 0xDA, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    for (hb_font_t* font : fonts) {
        hb_font_destroy(font);
    }
    FT_Done_FreeType(library);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return fonts.size() == static_cast<size_t>(argc - 2) ? 0 : 1;
}
