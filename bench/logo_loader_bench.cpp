// How long a logo takes to load: the loader runs on the GUI thread at every
// window and dialog construction and caches nothing.
#include "app/logo_loader.h"
#include "app/resource_path.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

void trimmed_logo(benchmark::State& state, const char* asset)
{
    const QString path = resource_path(QString::fromLatin1(asset));
    const int target_height = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(load_trimmed_logo_pixmap(path, target_height));
}

BENCHMARK_CAPTURE(trimmed_logo, maker_logo, "assets\\Orvane-removebg.png")
    ->Arg(22)->Arg(44)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(trimmed_logo, app_icon_512, "assets\\logo_512.png")
    ->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
