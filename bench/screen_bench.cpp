// Google Benchmark for the screen model and the renderer: time per frame, and bytes written per frame as a counter.
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "platform/renderer.h"

namespace {

using nimbrel::console::Screen;
using nimbrel::platform::Palette;
using nimbrel::platform::Renderer;
namespace frames = nimbrel::bench;

void ModelDrawMenu(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        frames::DrawMenu(screen);
        // Reading a cell of the first menu line keeps the compiler from dropping the drawing as
        // unused work.
        benchmark::DoNotOptimize(screen.CellAt(10, 12));
    }
}
BENCHMARK(ModelDrawMenu);

void ModelScrollLines(benchmark::State& state) {
    Screen screen;
    // Starting on row 24 makes the first round scroll like the later ones.
    screen.At(24, 1);
    for (auto _ : state) screen.Line("A line of text that scrolls rows 1 to 24 up by one");
}
BENCHMARK(ModelScrollLines);

// Paints `next` after `before` on each round (the renderer holds `before` as painted), counting the bytes.
void Transition(benchmark::State& state, const Screen& before, const Screen& after, bool full) {
    // Argument 0 measures the 16-colour palette, 1 the true-colour one; each paint benchmark
    // registers both.
    Renderer renderer(state.range(0) ? Palette::TrueColor : Palette::Ansi16);
    size_t bytes = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Going back to `before` is set-up: it is neither timed nor counted, so the figures cover
        // one direction of the change.
        state.PauseTiming();
        renderer.Paint(before);
        // This must follow the paint of `before`, which would otherwise leave the renderer with a
        // known screen again and turn the timed paint into a mere difference.
        if (full) renderer.Invalidate();
        state.ResumeTiming();
        bytes += renderer.Paint(after).size();
        ++frames;
    }
    state.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}

void PaintFull(benchmark::State& state) {
    Screen menu;
    frames::DrawMenu(menu);
    // Both frames are the same, so the bytes counted come from the invalidation alone.
    Transition(state, menu, menu, true);
}
BENCHMARK(PaintFull)->Arg(0)->Arg(1);

void PaintMenuAfterKey(benchmark::State& state) {
    Screen menu, hint;
    frames::DrawMenu(menu);
    frames::DrawMenu(hint);
    frames::DrawHint(hint);
    // Measures taking the hint away: the hint frame is the starting point and the plain menu is
    // what gets timed.
    Transition(state, hint, menu, false);
}
BENCHMARK(PaintMenuAfterKey)->Arg(0)->Arg(1);

void PaintStartupToMenu(benchmark::State& state) {
    Screen startup, menu;
    frames::DrawStartupPage(startup);
    frames::DrawMenu(menu);
    Transition(state, startup, menu, false);
}
BENCHMARK(PaintStartupToMenu)->Arg(0)->Arg(1);

void PaintOneCell(benchmark::State& state) {
    Screen menu, changed;
    frames::DrawMenu(menu);
    frames::DrawMenuWithOneCellChanged(changed);
    Transition(state, menu, changed, false);
}
BENCHMARK(PaintOneCell)->Arg(0)->Arg(1);

}  // namespace
