// What text costs: laying out and drawing lines from scratch, and asking for
// them again once kept, against bare HarfBuzz shaping with a font object
// made once (the floor any text path pays for a new line). Prints each
// script's layout as a ratio of that floor.

#include "RatioReport.h"
#include "platform/core/Log.h"
#include "platform/sdl/text/FontTable.h"
#include "platform/sdl/text/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

struct Line {
    const char* font;
    const char* text;
};

// Four scripts of different shaping work, at the game's smallest text size.
constexpr std::array<Line, 4> kLines{{
    {"NotoSans", "Take your time, little one. Every gem finds its place."},
    {"NotoSansArabic", "على مهلك يا صغيري، فلكل جوهرة مكانها."},
    {"NotoSansKannada", "ಆತುರ ಬೇಡ, ಮಗು. ಪ್ರತಿಯೊಂದು ರತ್ನಕ್ಕೂ ತನ್ನದೇ ಜಾಗವಿದೆ."},
    {"NotoSansCJKJP", "ゆっくりでいいんだよ。どの宝石にも、帰る場所があるからね。"},
}};
constexpr float kSize = 28;

// The game's font table, read once.
std::shared_ptr<const engine::FontTable> fonts() {
    static const auto table = [] {
        std::vector<std::string> problems;
        auto read =
            engine::FontTable::readFile(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Data" / "Fonts.json",
                                        GEMSORT_SOURCE_ASSETS, problems);
        if (!read || !problems.empty()) {
            std::fprintf(stderr, "the font table does not read cleanly\n");
            std::exit(1);
        }
        return std::make_shared<const engine::FontTable>(std::move(read).value());
    }();
    return table;
}

// A line in a box wide enough for it, at the smallest size.
engine::TextBlock blockOf(const Line& line) {
    engine::TextBlock block;
    block.runs.push_back({line.text, {false, false, {}, kSize}});
    block.font = line.font;
    block.width = 2000;
    block.height = 100;
    return block;
}

// The line a benchmark's argument picks.
const Line& lineOf(const benchmark::State& state) {
    return kLines[static_cast<std::size_t>(state.range(0))];
}

// Baseline: each line shaped by HarfBuzz with its font's one face, the font
// object and buffer made once.
void BM_ShapeBare(benchmark::State& state) {
    const Line& line = lineOf(state);
    const auto& source = fonts()->find(line.font)->regular;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType does not start");
        return;
    }
    if (FT_New_Face(library, source.file.c_str(), source.index, &face) != 0) {
        FT_Done_FreeType(library);
        state.SkipWithError("FreeType cannot open the face");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kSize));
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font, FT_LOAD_NO_HINTING);
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, line.text, static_cast<int>(std::strlen(line.text)), 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(buffer, &count));
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_ShapeBare)->DenseRange(0, kLines.size() - 1)->Repetitions(5)->ReportAggregatesOnly(true);

// Fallback split, shaping, line breaking and alignment, nothing kept.
void BM_LayOutNew(benchmark::State& state) {
    engine::Log log;
    engine::TextRenderer renderer(fonts(), log);
    const auto block = blockOf(lineOf(state));
    for (auto _ : state) {
        renderer.clear();
        benchmark::DoNotOptimize(renderer.layout(block));
    }
}
BENCHMARK(BM_LayOutNew)->DenseRange(0, kLines.size() - 1)->Repetitions(5)->ReportAggregatesOnly(true);

// The same and drawing the pixels: what a changed text costs.
void BM_RenderNew(benchmark::State& state) {
    engine::Log log;
    engine::TextRenderer renderer(fonts(), log);
    const auto block = blockOf(lineOf(state));
    for (auto _ : state) {
        renderer.clear();
        benchmark::DoNotOptimize(renderer.render(block));
    }
}
BENCHMARK(BM_RenderNew)->DenseRange(0, kLines.size() - 1)->Repetitions(5)->ReportAggregatesOnly(true);

// An unchanged text asked for again: what every frame costs.
void BM_RenderKept(benchmark::State& state) {
    engine::Log log;
    engine::TextRenderer renderer(fonts(), log);
    const auto block = blockOf(lineOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(block));
    }
}
BENCHMARK(BM_RenderKept)->DenseRange(0, kLines.size() - 1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    const char* const scripts[] = {"Latin", "Arabic", "Kannada", "Japanese"};
    std::vector<bench::Ratio> ratios;
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const std::string arg = std::to_string(i);
        std::string measured = "BM_LayOutNew/";
        std::string baseline = "BM_ShapeBare/";
        std::string label = "new ";
        label.append(scripts[i])
            .append(" line laid out / HarfBuzz with a kept font (no goal set; 223x for CJK "
                    "with a font made per line)");
        ratios.push_back({measured.append(arg), baseline.append(arg), label});
    }
    return bench::runWithRatios(argc, argv, ratios);
}
