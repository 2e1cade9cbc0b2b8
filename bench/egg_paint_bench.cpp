// Cost of one frame of the egg animation, and of building a canvas (paths,
// their intersections and the confetti are made once per opening).
#include "surprise/egg_animation_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

namespace {

void BM_PaintFrame(benchmark::State& state)
{
    const double t = double(state.range(0)) / 1000.0;
    EggAnimationWidget egg;
    egg.resize(367, 175);
    egg.set_elapsed(t);
    QImage image(367, 175, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        egg.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Closed and cracking, lid popping with all confetti, settled with glow.
BENCHMARK(BM_PaintFrame)->Arg(500)->Arg(1000)->Arg(4200)->Unit(benchmark::kMicrosecond);

void BM_BuildCanvas(benchmark::State& state)
{
    for (auto _ : state) {
        EggAnimationWidget egg;
        benchmark::DoNotOptimize(egg.confetti().data());
    }
}
BENCHMARK(BM_BuildCanvas)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
