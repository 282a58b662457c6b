// The floor of the game's start-up: a bare SDL program that opens the font
// files it is given, shapes a line with each, and presents one frame of the
// headless screen's size through the software renderer. The start-up
// benchmark times the game's first frame against this.

#include <SDL.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "FreeType does not start\n");
        return 1;
    }
    std::vector<hb_font_t*> fonts;
    for (int i = 1; i < argc; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, argv[i], 0, &face) != 0) {
            std::fprintf(stderr, "cannot open %s\n", argv[i]);
            return 1;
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2340, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0xFF, 0xF3, 0xDA, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    for (hb_font_t* font : fonts) {
        hb_font_destroy(font);
    }
    FT_Done_FreeType(library);
    SDL_Quit();
    return 0;
}
