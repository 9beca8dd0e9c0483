// Frame cost against what the renderer itself cannot go below: an empty
// frame, whole frames, the cap alone, and the cap's identical stream drawn
// from arrays, the GLSL twin's frames, and vantrel-core's frames from
// buffers. All in one run, so that their ratios compare like with
// like; the ratios are printed after the usual table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame_cases.h"

namespace {

const int resolutions[] = {64, 256, 1024, 2048};
const PolygonMode modes[] = {PolygonMode::wire, PolygonMode::filled};

void runCase(benchmark::State& state, FrameCase frameCase, PolygonMode mode, int resolution) {
    prepareCase(frameCase, mode, resolution);
    for (auto _ : state) {
        if (setsUpEachFrame(frameCase)) {
            state.PauseTiming();
            setUpFrame(frameCase);
            state.ResumeTiming();
        }
        drawCase(frameCase);
    }
    const double frames = static_cast<double>(state.iterations());
    if (frameCase != FrameCase::empty) {
        // Seconds per vertex of the cap: the table shows "n" for ns.
        state.counters["time_per_cap_vertex"] =
            benchmark::Counter(frames * static_cast<double>(capVertices(resolution)),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

std::string nameOf(FrameCase frameCase, PolygonMode mode, int resolution) {
    if (frameCase == FrameCase::empty) {
        return "empty";
    }
    return caseName(frameCase) + "/" + modeName(mode) + "/" + std::to_string(resolution);
}

// `iterations`: that many a run instead of a second's worth.
void add(FrameCase frameCase, PolygonMode mode, int resolution, int iterations = 0) {
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark(nameOf(frameCase, mode, resolution).c_str(), runCase,
                                     frameCase, mode, resolution)
            ->UseRealTime()  // the renderer works in threads of its own
            ->Unit(benchmark::kMillisecond)
            // Times on a shared machine vary by 15% or more from run to run:
            // the median of five runs of at least a second each, the runs of
            // all cases shuffled together (see main).
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    if (iterations > 0) {
        b->Iterations(iterations);
    } else {
        b->MinTime(1.0);
    }
}

// Where a case comes in the table and the ratio lists: by its kind and
// mode, then by resolution as a number (6, 64, 256, ...), not as text.
struct CaseOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        const size_t aCut = a.rfind('/');
        const size_t bCut = b.rfind('/');
        const std::string aKind = a.substr(0, aCut);
        const std::string bKind = b.substr(0, bCut);
        if (aKind != bKind || aCut == std::string::npos || bCut == std::string::npos) {
            return a < b;
        }
        return std::stoi(a.substr(aCut + 1)) < std::stoi(b.substr(bCut + 1));
    }
};

// One table of the medians, in order, once all cases have run; then, from
// the medians, each frame against the empty frame, the twin's frames against
// fixed function's, and the cap against its arrays at the same resolution
// and mode.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median") {
                const std::string name = run.run_name.function_name;
                medians_.emplace(name, run);
                msPerFrame_[name] = run.GetAdjustedRealTime() *
                                    benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override {
        std::vector<Run> table;
        for (const auto& [name, run] : medians_) {
            table.push_back(run);
        }
        if (!table.empty()) {
            ConsoleReporter::ReportRuns(table);
        }
        ConsoleReporter::Finalize();
        const double empty = msPerFrame_["empty"];
        printf("\nframe / empty frame (empty: %.3f ms)\n", empty);
        for (const auto& [name, ms] : msPerFrame_) {
            if (name.rfind("frame/", 0) == 0) {
                printf("  %-22s %8.3f ms  %8.1fx\n", name.c_str(), ms, ms / empty);
            }
        }
        printf("\nGLSL twin's frame / fixed-function frame, same resolution and mode\n");
        for (const auto& [name, ms] : msPerFrame_) {
            if (name.rfind("glsl_frame/", 0) == 0) {
                const auto fixed = msPerFrame_.find("frame/" + name.substr(11));
                if (fixed != msPerFrame_.end()) {
                    printf("  %-22s %8.3f ms  %8.3f ms  %6.3fx\n", name.c_str(), ms, fixed->second,
                           ms / fixed->second);
                }
            }
        }
        printf(
            "\nvantrel-core's frame / fixed-function frame / the twin's, same resolution and "
            "mode\n");
        printf("  %-22s %11s %11s %11s %9s %9s\n", "", "core", "fixed", "twin", "core/fixed",
               "core/twin");
        for (const auto& [name, ms] : msPerFrame_) {
            if (name.rfind("core_frame/", 0) == 0) {
                const std::string rest = name.substr(11);
                const auto fixed = msPerFrame_.find("frame/" + rest);
                const auto twin = msPerFrame_.find("glsl_frame/" + rest);
                if (fixed != msPerFrame_.end() && twin != msPerFrame_.end()) {
                    printf("  %-22s %8.3f ms %8.3f ms %8.3f ms %9.3fx %9.3fx\n", name.c_str(), ms,
                           fixed->second, twin->second, ms / fixed->second, ms / twin->second);
                }
            }
        }
        const auto build = msPerFrame_.find("core_program/filled/6");
        const auto start = msPerFrame_.find("core_frame/filled/6");
        if (build != msPerFrame_.end() && start != msPerFrame_.end()) {
            printf(
                "\nvantrel-core's first frame of a new state, its program built: %.3f ms, "
                "%.1fx the start frame (run with MESA_SHADER_CACHE_DISABLE=true for a build "
                "from nothing)\n",
                build->second, build->second / start->second);
        }
        printf("\nvantrel-core explaining a pixel / its frame, same resolution and lighting\n");
        for (const auto& [name, ms] : msPerFrame_) {
            for (const char* lit : {"core_", "core_pixel_"}) {
                const std::string explain = std::string(lit) + "explain/";
                if (name.rfind(explain, 0) == 0) {
                    const auto frame =
                        msPerFrame_.find(std::string(lit) + "frame/" + name.substr(explain.size()));
                    if (frame != msPerFrame_.end()) {
                        printf("  %-28s %8.3f ms  %8.3f ms  %6.2f frames\n", name.c_str(), ms,
                               frame->second, ms / frame->second);
                    }
                }
            }
        }
        const auto ahead = msPerFrame_.find("core_ahead_explain/filled/6");
        const auto first = msPerFrame_.find("core_first_explain/filled/6");
        const auto steady = msPerFrame_.find("core_explain/filled/6");
        if (build != msPerFrame_.end() && first != msPerFrame_.end() &&
            steady != msPerFrame_.end()) {
            printf(
                "\nvantrel-core's first explanation of a new state, per vertex, its programs "
                "built: %.3f ms, %.1fx the explanation with the programs kept, %.3f ms more than "
                "a new state's first frame\n",
                first->second, first->second / steady->second, first->second - build->second);
        }
        if (ahead != msPerFrame_.end() && steady != msPerFrame_.end()) {
            printf(
                "vantrel-core's first explanation of a new state after a pause, its programs "
                "built and a click explained ahead: %.3f ms, %.1fx the explanation with the "
                "programs kept\n",
                ahead->second, ahead->second / steady->second);
        }
        printf("\ncap / cap from arrays, same resolution and mode\n");
        printf("  %-18s %11s %11s %9s %9s %7s\n", "", "cap", "arrays", "ns/vertex", "ns/vertex",
               "ratio");
        for (const auto& [name, ms] : msPerFrame_) {
            if (name.rfind("cap/", 0) == 0) {
                const auto floor = msPerFrame_.find("cap_from_arrays/" + name.substr(4));
                if (floor != msPerFrame_.end()) {
                    const double vertices =
                        capVertices(std::stoi(name.substr(name.rfind('/') + 1)));
                    printf("  %-18s %8.3f ms %8.3f ms %9.1f %9.1f %6.3fx\n", name.c_str(), ms,
                           floor->second, ms * 1e6 / vertices, floor->second * 1e6 / vertices,
                           ms / floor->second);
                }
            }
        }
    }

  private:
    std::map<std::string, Run, CaseOrder> medians_;
    std::map<std::string, double, CaseOrder> msPerFrame_;
};

}  // namespace

int main(int argc, char** argv) {
    add(FrameCase::empty, PolygonMode::wire, 0);
    for (const PolygonMode mode : modes) {
        add(FrameCase::frame, mode, 6);  // the start state
        for (const int resolution : resolutions) {
            add(FrameCase::frame, mode, resolution);
        }
        // The three programs side by side.
        for (const int resolution : {6, 64, 256, 1024}) {
            add(FrameCase::glslFrame, mode, resolution);
            add(FrameCase::coreFrame, mode, resolution);
        }
    }
    add(FrameCase::coreProgram, PolygonMode::filled, 6);
    // A click's explanation against a frame, lit per vertex and per pixel.
    for (const int resolution : {6, 256, 1000}) {
        add(FrameCase::coreExplain, PolygonMode::filled, resolution);
        add(FrameCase::corePixelExplain, PolygonMode::filled, resolution);
        add(FrameCase::corePixelFrame, PolygonMode::filled, resolution);
    }
    add(FrameCase::coreFirstExplain, PolygonMode::filled, 6);
    // Each click after its programs' builds, which take up to a second
    // apiece from nothing and are not timed: a few clicks a run.
    add(FrameCase::coreAheadExplain, PolygonMode::filled, 6, 5);
    add(FrameCase::coreFrame, PolygonMode::filled, 1000);
    // The first frame of flat culled wireframe, which makes the cap's edge
    // list, against the frames after it.
    for (const int resolution : {64, 256, 1024}) {
        add(FrameCase::coreEdgeFrame, PolygonMode::wire, resolution);
        add(FrameCase::coreFirstEdgeFrame, PolygonMode::wire, resolution);
    }
    for (const int resolution : resolutions) {
        for (const PolygonMode mode : modes) {
            add(FrameCase::cap, mode, resolution);
            add(FrameCase::capFromArrays, mode, resolution);
        }
    }
    // Options given on the command line come after, and so win over, these.
    std::vector<char*> arguments = {argv[0]};
    char shuffled[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(shuffled);
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
