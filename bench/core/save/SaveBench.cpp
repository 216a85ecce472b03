// Save and load of a full account through the real file path: encode + write + flush + backup +
// rename + folder flush, and read + decode + bind; beside the save, the bare sequence it is measured
// against (the same bytes: write, fsync, rename, folder fsync), timed turn about with the save. Reports the file size
// and heap allocations per operation. Saves are timed by the wall clock: the disk's flushes are the cost.
#include "core/DataManager.h"
#include "core/SaveCodec.h"
#include "core/SaveData.h"
#include "core/nrbf/Nrbf.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/files/FileLayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <new>

namespace {
// Counts calls to the replaced operator new across the whole process. It is never reset, so a
// benchmark reads it before its loop and Report() works with the difference.
std::atomic<uint64_t> g_Allocations{0};
}  // namespace

// The counting operator new below hands out malloc memory, so free is the matching release; GCC
// cannot see that pairing once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    // Relaxed order is enough because only the total matters; no other data is published through
    // this counter.
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation here, so a request for
    // 0 bytes asks for 1.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// A registry with a temp data folder and the shipped catalogue, installed before the data manager is
// made: it asks the device for the new account's language.
struct BenchServices {
    BenchServices() : scope(registry)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mg-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
        device.SetDataFolder(folder);
        resources.AddRoot(std::filesystem::path(MG_SOURCE_DIR) / "resources");
        registry.Set<mg::Device>(&device);
        registry.Set<mg::FileLayer>(&files);
        registry.Set<mg::Clock>(&clock);
        registry.Set<mg::Resources>(&resources);
    }
    ~BenchServices()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    mg::Registry registry;
    mg::ScopedRegistry scope;
    mg::Device device;
    mg::FileLayer files;
    mg::Clock clock;
    mg::Resources resources;
    std::filesystem::path folder;
};

// The services and a lived-in account.
struct BenchEnv : BenchServices {
    BenchEnv()
    {
        std::string error;
        if (!manager.LoadTables(error))
            std::fprintf(stderr, "tables: %s\n", error.c_str());
        Account& a = manager.GetAccount();
        a.SetGold(987654);
        a.SetCash(1200);
        a.SetName("Commander");
        a.m_strdeviceUniqueIdentifier = "0123456789abcdef0123456789abcdef";
        a.m_tStaminaUsedTime = DateTime::Now();
        for (int i = 0; i < 30; i += 3)
            a.m_bOpenTank[static_cast<size_t>(i)] = true;
        save.SetAccount(a);
    }

    DataManager manager;
    SaveData save;
};

void Report(benchmark::State& state, const BenchEnv& env, uint64_t allocationsBefore)
{
    const uint64_t allocations = g_Allocations.load() - allocationsBefore;
    std::vector<uint8_t> bytes;
    EncodeSaveData(env.save, bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Save(benchmark::State& state)
{
    BenchEnv env;
    const uint64_t before = g_Allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveData::SaveGameData(env.save, "mg.bin"));
    Report(state, env, before);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The least a crash-safe replacement can do, with no encoding, backup or error handling.
void BareWrite(const std::filesystem::path& folder, const std::string& file, const std::vector<uint8_t>& bytes)
{
    const std::string temp = file + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), file.c_str());
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The game's save and the bare sequence taken turn about, so both meet the same disk and the same
// load from other work; the ratio is the median of each pair's ratio, extra_us the median of what
// the save takes beyond the bare sequence (steadier than the ratio when the disk's flushes swing).
void BM_SaveBesideBare(benchmark::State& state)
{
    BenchEnv env;
    std::vector<uint8_t> bytes;
    EncodeSaveData(env.save, bytes);
    const std::string bare = (env.folder / "bare.bin").string();
    std::vector<double> saves, bares, ratios, extras;
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    bool saveFirst = true;
    for (auto _ : state) {
        double save = 0, plain = 0;
        for (int k = 0; k < 2; ++k) {
            const auto t0 = Clock::now();
            if ((k == 0) == saveFirst) {
                benchmark::DoNotOptimize(SaveData::SaveGameData(env.save, "mg.bin"));
                save = micros(Clock::now() - t0);
            } else {
                BareWrite(env.folder, bare, bytes);
                plain = micros(Clock::now() - t0);
            }
        }
        saveFirst = !saveFirst;
        saves.push_back(save);
        bares.push_back(plain);
        ratios.push_back(save / plain);
        extras.push_back(save - plain);
    }
    state.counters["save_us"] = Median(saves);
    state.counters["bare_us"] = Median(bares);
    state.counters["ratio"] = Median(ratios);
    state.counters["extra_us"] = Median(extras);  // what the save costs beyond the bare sequence
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveBesideBare)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Load(benchmark::State& state)
{
    BenchEnv env;
    // Writes the file that the loop reads, before either the count or the timing starts.
    SaveData::SaveGameData(env.save, "mg.bin");
    // One target serves all iterations, so from the second one on the load goes into an object
    // that an earlier load has already filled.
    SaveData loaded;
    const uint64_t before = g_Allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveData::LoadGameData("mg.bin", loaded));
    Report(state, env, before);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_EncodeOnly(benchmark::State& state)
{
    BenchEnv env;
    // Shared by all iterations, so storage the vector has already grown can be used again and the
    // count leans towards the steady state.
    std::vector<uint8_t> bytes;
    const uint64_t before = g_Allocations.load();
    for (auto _ : state) {
        EncodeSaveData(env.save, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, env, before);
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state)
{
    BenchEnv env;
    std::vector<uint8_t> bytes;
    // Encoded once up front, so the loop decodes the same bytes each time and touches no file.
    EncodeSaveData(env.save, bytes);
    SaveData loaded;
    std::string error;
    const uint64_t before = g_Allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSaveData(bytes, loaded, error));
    Report(state, env, before);
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

// The stream reader alone, without binding to the save record.
void BM_ReadOnly(benchmark::State& state)
{
    BenchEnv env;
    std::vector<uint8_t> bytes;
    EncodeSaveData(env.save, bytes);
    std::string error;
    const uint64_t before = g_Allocations.load();
    for (auto _ : state) {
        mg::nrbf::Document doc;
        benchmark::DoNotOptimize(mg::nrbf::Read(bytes, doc, error));
    }
    Report(state, env, before);
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

// With MG_BENCH_SAVE_SAMPLE set, the account every case uses is first written there, so a peer
// decoder (nrbf_peer.py) can be timed on the same bytes.
int main(int argc, char** argv)
{
    if (const char* sample = std::getenv("MG_BENCH_SAVE_SAMPLE")) {
        BenchEnv env;
        std::string error;
        if (!SaveData::WriteSaveFile(sample, env.save, error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", sample, error.c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
