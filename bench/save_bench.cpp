// Save-file costs for a heavy player: 500 saved circuits of 200 commands each (about 21 MB of
// save text). Load is read + Base64 + parse; save is serialise + Base64 + flushed atomic write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app_log.h"
#include "game/save/base64.h"
#include "game/save/record_json.h"
#include "game/save/save_store.h"

namespace {

// Builds one circuit's text: 200 DRAW items joined by '|', with no separator before the first or
// after the last.
std::string commandString(int circuit) {
    std::string commands;
    for (int i = 0; i < 200; ++i) {
        if (i > 0) commands += '|';
        // Both ends of a wire share this x, so each is vertical. Circuit 100 at i = 60 gives 3 +
        // 10, written "13.5"; circuits 97 apart get identical text.
        const std::string x = std::to_string(circuit % 97 + i % 50) + ".5";
        commands += R"(DRAW#{"commandType":0,"startPosition":{"x":)" + x +
                    R"(,"y":-2.5,"z":0.0},)" + R"("endPosition":{"x":)" + x +
                    R"(,"y":7.25,"z":0.0}})";
    }
    return commands;
}

const game::SaveDAO& heavyRecord() {
    // Built on the first call and shared by the benchmarks afterwards, so callers get a const
    // reference and must not expect a fresh copy.
    static const game::SaveDAO record = [] {
        game::SaveDAO r = game::SaveStore::loadFromResources();
        for (int c = 0; c < 500; ++c)
            r.savedCircuits.emplace_back("circuit_" + std::to_string(c), commandString(c));
        return r;
    }();
    return record;
}

struct BenchFolder {
    // The process id keeps two runs at the same time out of each other's folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("voltwork-save-bench-" + std::to_string(::getpid()));
    std::optional<game::SaveStore> store;
    BenchFolder() {
        engine::AppLog::setEnabled(false);
        restart();
    }
    ~BenchFolder() {
        // The store goes before its folder does; left to member destruction, it would outlive the
        // files removed below.
        store.reset();
        std::filesystem::remove_all(root);
    }
    // A new game's store, which reads the record from the disk again.
    game::SaveStore& restart() {
        store.reset();
        // The reference holds only until the next restart, which destroys this store.
        return store.emplace(root / "SaveData");
    }
};

void BM_SaveHeavyRecord(benchmark::State& state) {
    BenchFolder folder;
    const game::SaveDAO& record = heavyRecord();
    for (auto _ : state) {
        const auto result = folder.store->save(record);
        if (!result) state.SkipWithError(result.error.c_str());
    }
    // Each pass writes the same record, so the final file's size stands for all of them. The rate
    // counts Base64 text on disk.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(
                                std::filesystem::file_size(folder.root / "SaveData" / "data.txt")));
}
// Real time, because waiting for the disk barely shows in CPU time.
BENCHMARK(BM_SaveHeavyRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadHeavyRecord(benchmark::State& state) {
    BenchFolder folder;
    if (const auto result = folder.store->save(heavyRecord()); !result)
        state.SkipWithError(result.error.c_str());
    // Restarting inside the loop makes each pass read the file saved above.
    for (auto _ : state) benchmark::DoNotOptimize(folder.restart().load().savedCircuits.size());
    // Compared after the loop, so the check adds nothing to the timing.
    if (folder.store->load() != heavyRecord()) state.SkipWithError("the record did not read back");
}
BENCHMARK(BM_LoadHeavyRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same two paths without the disk, to show where the time goes.
void BM_SerialiseHeavyRecord(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::base64Encode(game::toJson(heavyRecord())));
}
BENCHMARK(BM_SerialiseHeavyRecord)->Unit(benchmark::kMillisecond);

void BM_ParseHeavyRecord(benchmark::State& state) {
    const std::string text = game::base64Encode(game::toJson(heavyRecord()));
    // The decoded value is dereferenced unchecked, relying on the text coming straight from
    // base64Encode.
    for (auto _ : state) benchmark::DoNotOptimize(game::parseSaveDAO(*game::base64Decode(text)));
}
BENCHMARK(BM_ParseHeavyRecord)->Unit(benchmark::kMillisecond);

}  // namespace
