// StartupMount of a 200 MB archive against cp of the same file into the same folder, side by side
// in one run. Each iteration mounts into a fresh game folder and copies the archive with cp into
// that folder's Game; both copies are deleted again before the next iteration (outside the
// timing), and the order alternates so neither side always meets a warmer cache.
//
// Counters: mount_ms and cp_ms (means), ratio = mount_ms / cp_ms. The goal is ratio <= 1.15.
// The engine library is taken from $QMK_RUNDIR, else from ../RunDir beside this program's folder.

#include "common/platform/runfiles.h"

#include <QLibrary>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves it to the program to declare this variable, which runCp hands on to cp.
extern char** environ;
#endif

using namespace qmk;

namespace fs = std::filesystem;

namespace {

using StartupMountFn = int (*)(const char*, const char*);
using UninstallSkinFn = int (*)(const char*, const char*);

// 1 MiB, a multiple of 8 so that writeArchive can fill it in 8-byte steps. 200 such entries hold
// 209,715,200 bytes, which keeps every offset within the 32-bit fields of a plain ZIP.
constexpr std::uint32_t entryBytes = 1u << 20;
constexpr int entryCount = 200;

// `crc` is the checksum of the bytes before `data`, 0 for none. The inversions at the start and
// end cancel out between calls, so a buffer may be fed in pieces; with size 0 the value comes back
// unchanged.
std::uint32_t crc32(std::uint32_t crc, const char* data, size_t size)
{
    // Built once, on the first call: t[i] is what eight one-bit steps make of i, so the loop below
    // can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<std::uint8_t>(data[i])) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

// Low half first, and put16 puts the low byte first, as ZIP wants on a machine of either byte
// order: 0x04034b50 goes out as 50 4b 03 04.
void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A ZIP of stored (uncompressed) entries of random data under one hero's folder.
bool writeArchive(const fs::path& path)
{
    std::ofstream out(path, std::ios::binary);
    // The fixed seed gives the same archive on every run, and random bytes leave a compressing
    // file system nothing to gain.
    std::mt19937_64 random(20240601);
    std::string central;
    // Start of the next local header, which the central directory records for each entry. Entry 0
    // is at 0; its header takes 30 bytes and its name 43, so entry 1 is at 73 + 1,048,576 =
    // 1,048,649.
    std::uint32_t offset = 0;
    std::vector<char> data(entryBytes);
    for (int i = 0; i < entryCount; ++i) {
        for (size_t k = 0; k < data.size(); k += 8) {
            const std::uint64_t r = random();
            std::memcpy(&data[k], &r, 8);
        }
        const std::string name = "DATA/Characters/Ahri/Skins/Skin01/part" + std::to_string(i) + ".bin";
        // The header carries the checksum and goes out ahead of the data, so the whole entry must
        // be filled first.
        const std::uint32_t crc = crc32(0, data.data(), data.size());
        std::string local;
        put32(local, 0x04034b50);
        put16(local, 20);
        put16(local, 0);
        put16(local, 0); // stored
        put16(local, 0);
        // The ZIP date holds years since 1980, month and day; 0x21 is (1 << 5) | 1, 1 January
        // 1980. Zero would give month 0 and day 0.
        put16(local, 0x21);
        put32(local, crc);
        put32(local, entryBytes);
        put32(local, entryBytes);
        put16(local, static_cast<std::uint16_t>(name.size()));
        put16(local, 0);
        local += name;
        out.write(local.data(), static_cast<std::streamsize>(local.size()));
        out.write(data.data(), static_cast<std::streamsize>(data.size()));

        // Repeats the local header's values and must agree with them. The records wait in memory
        // because the directory follows the last entry.
        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 20);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, entryBytes);
        put32(central, entryBytes);
        put16(central, static_cast<std::uint16_t>(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += name;
        offset += static_cast<std::uint32_t>(local.size()) + entryBytes;
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, entryCount);
    put16(end, entryCount);
    put32(end, static_cast<std::uint32_t>(central.size()));
    // After the loop `offset` is just past the last entry, which is where the directory begins.
    put32(end, offset);
    put16(end, 0);
    out.write(central.data(), static_cast<std::streamsize>(central.size()));
    out.write(end.data(), static_cast<std::streamsize>(end.size()));
    return static_cast<bool>(out);
}

fs::path engineLibrary()
{
    const char* runDir = std::getenv("QMK_RUNDIR");
    fs::path folder;
    if (runDir && *runDir) {
        folder = runDir;
    } else {
        std::error_code ec;
        // From build/bench/program this goes up two levels to build, then into RunDir. If the link
        // can't be read the path is empty and the result is a RunDir relative to the current
        // folder.
        folder = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "RunDir";
    }
    return folder / RunFiles::engineLibrary().toStdString();
}

// Runs cp without a shell; true when it succeeded.
bool runCp(const fs::path& from, const fs::path& to)
{
#ifdef _WIN32
    (void)from;
    (void)to;
    return false;
#else
    // posix_spawnp wants writable, null-terminated arguments, so the paths are copied into local
    // strings that outlive the call.
    std::string a = from.string(), b = to.string();
    char* argv[] = {const_cast<char*>("cp"), a.data(), b.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    // Waiting keeps the whole copy inside the caller's timing. A cp ended by a signal counts as
    // failed, like one with a nonzero exit code.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

void writeList(const fs::path& gameFolder)
{
    fs::create_directories(gameFolder);
    // The temporary stream closes at the end of this statement, so the list is complete on disk
    // before the engine reads it.
    std::ofstream(gameFolder / "ClientZips.txt", std::ios::binary)
        << "Aatrox.zip\r\nJinx.zip\r\nYasuo.zip\r\n";
}

void BM_StartupMountVsCp(benchmark::State& state)
{
    const char* base = std::getenv("QMK_BENCH_DIR");
    const fs::path root = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
                          ("qmk-mount-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "src");
    const fs::path archive = root / "src" / "Ahri.zip";
    if (!writeArchive(archive)) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    QLibrary library(QString::fromStdString(engineLibrary().string()));
    auto mount = reinterpret_cast<StartupMountFn>(library.resolve("StartupMount"));
    auto uninstall = reinterpret_cast<UninstallSkinFn>(library.resolve("UninstallSkin"));
    if (!mount || !uninstall) {
        state.SkipWithError(("cannot load " + engineLibrary().string()).c_str());
        fs::remove_all(root);
        return;
    }

    using Clock = std::chrono::steady_clock;
    double mountSeconds = 0;
    double cpSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        const fs::path gameDir = root / ("game" + std::to_string(round));
        const fs::path gameFolder = gameDir / "Game";
        writeList(gameFolder);

        double mountTime = 0;
        double cpTime = 0;
        // Only the engine's call lies between the clock readings; the uninstall comes after, so
        // the cp side doesn't run with the mounted archive still in place.
        auto timeMount = [&] {
            const auto t0 = Clock::now();
            const int ok = mount(gameDir.string().c_str(), archive.string().c_str());
            mountTime = std::chrono::duration<double>(Clock::now() - t0).count();
            if (ok != 1)
                state.SkipWithError("StartupMount failed");
            uninstall(gameDir.string().c_str(), "Ahri.zip");
        };
        auto timeCp = [&] {
            const fs::path copy = gameFolder / "Ahri-cp.zip";
            const auto t0 = Clock::now();
            const bool ok = runCp(archive, copy);
            cpTime = std::chrono::duration<double>(Clock::now() - t0).count();
            if (!ok)
                state.SkipWithError("cp failed");
            fs::remove(copy);
        };
        // Even rounds mount first, odd rounds copy first: six of each in the 12 iterations.
        if (round % 2 == 0) {
            timeMount();
            timeCp();
        } else {
            timeCp();
            timeMount();
        }
        fs::remove_all(gameDir);
        mountSeconds += mountTime;
        cpSeconds += cpTime;
        // Under UseManualTime this is the iteration's whole reported time, so cp shows up only in
        // the counters and the byte rate is that of the mount alone.
        state.SetIterationTime(mountTime);
        ++round;
    }
    fs::remove_all(root);
    if (round > 0 && cpSeconds > 0) {
        state.counters["mount_ms"] = mountSeconds * 1000 / round;
        state.counters["cp_ms"] = cpSeconds * 1000 / round;
        // Both sums cover the same rounds, so their quotient equals mount_ms / cp_ms. The test
        // above keeps a run without rounds from dividing by zero.
        state.counters["ratio"] = mountSeconds / cpSeconds;
        state.SetBytesProcessed(std::int64_t(round) * entryCount * entryBytes);
    }
}

BENCHMARK(BM_StartupMountVsCp)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
