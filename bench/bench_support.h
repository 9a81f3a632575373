#pragma once

// What the benchmark programs share: the process's CPU time, a main that runs
// the benchmarks inside a Qt application, and a run that keeps the times for
// ratios. Those on a simulated instrument use the tests' SimLink.

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

inline double SecondesProcesseur()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

template <class TApplication> int LanceBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the benchmarks as the console shows them and gives back each one's
// time per iteration, by name, for the ratios a program prints at the end.
inline std::map<std::string, double> LanceEtMesure(int argc, char** argv)
{
    class TRapport : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            for (const Run& r : runs) temps[r.benchmark_name()] = r.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns(runs);
        }
        std::map<std::string, double> temps;
    } rapport;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    return rapport.temps;
}

// The goal of every ratio to the best code's baseline.
inline constexpr double kRatioVise = 1.5;

// Prints a ratio to its baseline against the goal (the usual one, unless the
// benchmark has its own) and, when it misses it, why: the sentence the
// benchmark gives for what the baseline does not do.
inline void RapportRatio(const char* nom, double ratio, const char* pourquoi,
                         double vise = kRatioVise)
{
    std::printf("%s: %.2f (target <= %g)\n", nom, ratio, vise);
    if (ratio > vise) std::printf("  above the target: %s\n", pourquoi);
}
