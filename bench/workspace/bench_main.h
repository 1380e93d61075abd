#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// Widgets need an application; without a display the offscreen platform draws into memory, which
// still runs every line of layout and painting code.
#define QUILLON_WIDGET_BENCHMARK_MAIN()                                                                               \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication application(argc, argv);                                                                          \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
