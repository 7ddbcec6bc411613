// Switching many skins at once, as a skin-set switch does: 200 archives in Game, 100 listed; each
// iteration lists the unlisted ones and unlists the listed ones, so every switch changes the list.
//
// BM_EnableOperations200: one EnableOperations call (one locked read and one rewrite of the list).
// BM_EnableOperation200OneByOne: 200 EnableOperation calls, as with an engine without the batch.
// BM_EnableOperationOne: one EnableOperation, the cost of one locked rewrite of the list.
// The engine library is taken from $QMK_RUNDIR, else from ../RunDir beside this program's folder;
// the game folder is made under $QMK_BENCH_DIR (default: the system's temporary folder).

#include "common/platform/runfiles.h"
#include "engine/qmkengine.h"

#include <QLibrary>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

using namespace qmk;

namespace fs = std::filesystem;

namespace {

constexpr int skinCount = 200;

fs::path engineLibrary()
{
    const char* runDir = std::getenv("QMK_RUNDIR");
    fs::path folder;
    if (runDir && *runDir) {
        folder = runDir;
    } else {
        std::error_code ec;
        folder = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "RunDir";
    }
    return folder / RunFiles::engineLibrary().toStdString();
}

// A game folder with skinCount archives in Game, the even ones listed after the stock lines.
struct Game
{
    fs::path root;
    std::vector<std::string> names;
    Game()
    {
        const char* base = std::getenv("QMK_BENCH_DIR");
        root = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
               ("qmk-enable-bench-" + std::to_string(std::rand()));
        fs::create_directories(root / "Game");
        std::ofstream list(root / "Game" / "ClientZips.txt", std::ios::binary);
        list << "Aatrox.zip\r\nJinx.zip\r\nYasuo.zip\r\n";
        for (int i = 0; i < skinCount; ++i) {
            names.push_back("Skin" + std::to_string(i) + ".zip");
            std::ofstream(root / "Game" / names.back(), std::ios::binary) << "zip";
            if (i % 2 == 0)
                list << names.back() << "\r\n";
        }
    }
    ~Game()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

struct Engine
{
    QLibrary library{QString::fromStdString(engineLibrary().string())};
    decltype(&::EnableOperation) enable =
        reinterpret_cast<decltype(enable)>(library.resolve("EnableOperation"));
    decltype(&::EnableOperations) enableMany =
        reinterpret_cast<decltype(enableMany)>(library.resolve("EnableOperations"));
};

void BM_EnableOperations200(benchmark::State& state)
{
    Engine engine;
    if (!engine.enableMany) {
        state.SkipWithError("the engine has no EnableOperations");
        return;
    }
    Game game;
    std::vector<const char*> names;
    for (const std::string& name : game.names)
        names.push_back(name.c_str());
    std::vector<int> on(names.size());
    std::vector<int> results(names.size());
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < skinCount; ++i)
            on[size_t(i)] = (i + round) % 2;
        ++round;
        if (engine.enableMany(game.root.c_str(), names.data(), on.data(), skinCount, results.data()) !=
            skinCount)
            state.SkipWithError("a switch was refused");
    }
}

void BM_EnableOperation200OneByOne(benchmark::State& state)
{
    Engine engine;
    Game game;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < skinCount; ++i) {
            if (engine.enable(game.root.c_str(), game.names[size_t(i)].c_str(), (i + round) % 2) != 1)
                state.SkipWithError("a switch was refused");
        }
        ++round;
    }
}

void BM_EnableOperationOne(benchmark::State& state)
{
    Engine engine;
    Game game;
    int on = 0;
    for (auto _ : state)
        engine.enable(game.root.c_str(), game.names[1].c_str(), on ^= 1);
}

} // namespace

BENCHMARK(BM_EnableOperations200)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EnableOperation200OneByOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EnableOperationOne)->Unit(benchmark::kMicrosecond)->Iterations(200);

BENCHMARK_MAIN();
