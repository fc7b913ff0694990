// Share codes: how long the codes of the shipped levels are (the `chars` counter, with each
// level's reference solution), and how fast hostile codes are refused: a megabyte of text, codes
// of either version that would inflate to a gigabyte, ones that inflate past the reader's bound,
// and one whose level the game's checks refuse. Each refusal must stay far under 0.1 s.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/commands/circuit_string.h"
#include "game/save/save_load_manager.h"
#include "game/sharing/detail/base64url.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/share_code.h"

namespace {

game::SharedLevel shippedLevel(std::size_t levelNo) {
    game::SharedLevel shared{game::SaveLoadManager::loadFromResources().levels.at(levelNo - 1), {}};
    std::ifstream file(VOLTWORK_RESOURCES_DIR "/level-solutions.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = nlohmann::json::parse(text.str());
    for (const auto& entry : document["levels"]) {
        if (entry["level"].get<std::size_t>() != levelNo) continue;
        shared.solution.edits = entry["solution"].get<std::string>();
        for (const auto& tap : entry.value("taps", nlohmann::json::array()))
            shared.solution.taps.push_back({tap[0].get<float>(), tap[1].get<float>(), 0});
    }
    return shared;
}

std::string withChecksum(char version, std::string body) {
    body.insert(body.begin(), version);
    const std::uint32_t crc = game::detail::crc32Of(body);
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xFF);
    return version + game::detail::base64UrlEncode(std::string_view(body).substr(1));
}

// Raw deflate of `bytes` zero bytes, compressed in pieces, so a gigabyte's stream needs little
// memory to build.
std::string deflatedZeros(std::size_t bytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string body;
    std::string zeros(1 << 20, '\0');
    std::string out(1 << 16, '\0');
    for (std::size_t left = bytes;;) {
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(piece);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            body.append(out.data(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (left == 0) break;
    }
    deflateEnd(&stream);
    return body;
}

std::string varint(std::uint64_t value) {
    std::string out;
    for (; value >= 0x80; value >>= 7) out += static_cast<char>((value & 0x7F) | 0x80);
    return out + static_cast<char>(value);
}

// A well-formed code whose compressed part inflates to `bytes`. Version 1 compressed the whole
// payload; version 2 compresses its texts and says first how long they are, so this code says
// `declared` bytes and holds more.
std::string inflatingCode(char version, std::size_t bytes, std::size_t declared) {
    if (version == '1') return withChecksum(version, deflatedZeros(bytes));
    return withChecksum(version, varint(std::uint64_t{declared} * 2 + 1) + deflatedZeros(bytes));
}

void refuse(benchmark::State& state, const std::string& code) {
    for (auto _ : state) {
        const game::ShareCodeRead read = game::readShareCode(code);
        if (read.shared) state.SkipWithError("the code was not refused");
        benchmark::DoNotOptimize(read);
    }
    state.counters["chars"] = static_cast<double>(code.size());
}

char versionOf(const benchmark::State& state) {
    return static_cast<char>('0' + state.range(0));
}

void BM_RefuseMegabyte(benchmark::State& state) {
    refuse(state, std::string(std::size_t{1} << 20, 'A'));
}
BENCHMARK(BM_RefuseMegabyte)->Unit(benchmark::kMillisecond);

// Version 2 says the gigabyte first, and is refused before inflating.
void BM_RefuseGigabyteInflating(benchmark::State& state) {
    constexpr std::size_t kGigabyte = std::size_t{1} << 30;
    const std::string code = inflatingCode(versionOf(state), kGigabyte, kGigabyte);
    refuse(state, code);
}
BENCHMARK(BM_RefuseGigabyteInflating)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A short code of version 2 that says its texts take a gigabyte: refused before inflating.
void BM_RefuseDeclaredGigabyte(benchmark::State& state) {
    refuse(state, inflatingCode('2', std::size_t{1} << 20, std::size_t{1} << 30));
}
BENCHMARK(BM_RefuseDeclaredGigabyte)->Unit(benchmark::kMillisecond);

// Near the most a code of the longest accepted length inflates to; version 2 says it holds
// the most a code may (2 MiB) and holds more.
void BM_RefuseInflatingPastBound(benchmark::State& state) {
    const std::string code =
        inflatingCode(versionOf(state), std::size_t{40} << 20, game::kMaxSharedTextBytes);
    refuse(state, code);
}
BENCHMARK(BM_RefuseInflatingPastBound)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RefuseBrokenLevel(benchmark::State& state) {
    game::SharedLevel broken = shippedLevel(30);
    broken.level.elementLevelDataList.back().minCurrent = std::numeric_limits<float>::infinity();
    refuse(state, game::writeShareCode(broken));
}
BENCHMARK(BM_RefuseBrokenLevel)->Unit(benchmark::kMillisecond);

// The most a prepared circuit and a solution hold (as many wires as a circuit string may have
// items), read in full: the longest the reader and the checks behind the checksum take for any
// code, refused or not.
void BM_ReadLongestSolution(benchmark::State& state) {
    game::SharedLevel longest = shippedLevel(1);
    std::string& edits = longest.solution.edits;
    edits.clear();
    for (std::size_t i = 0; i < game::kMaxCircuitItems; ++i) {
        const std::string x = std::to_string(i % 190) + ".5";
        const std::string y = std::to_string(i / 190 * 3) + ".5";
        const std::string y2 = std::to_string(i / 190 * 3 + 2) + ".5";
        if (i > 0) edits += '|';
        edits += R"(DRAW#{"commandType":0,"startPosition":{"x":)" + x + R"(,"y":)" + y +
                 R"(,"z":0.0},"endPosition":{"x":)" + x + R"(,"y":)" + y2 + R"(,"z":0.0}})";
    }
    longest.level.circuitEntry.commandKVs = edits;
    const std::string code = game::writeShareCode(longest);
    if (!game::readShareCode(code).shared) state.SkipWithError("the code was refused");
    for (auto _ : state) benchmark::DoNotOptimize(game::readShareCode(code));
    state.counters["chars"] = static_cast<double>(code.size());
}
BENCHMARK(BM_ReadLongestSolution)->Unit(benchmark::kMillisecond);

// Shipped levels with their reference solutions: the first, two of five parts (13, 32), the
// fixed one of five parts (18) and the longest code (34).
void BM_ReadShippedLevel(benchmark::State& state) {
    const game::SharedLevel shared = shippedLevel(static_cast<std::size_t>(state.range(0)));
    const std::string code = game::writeShareCode(shared);
    if (!game::readShareCode(code).shared) state.SkipWithError("the code was refused");
    for (auto _ : state) benchmark::DoNotOptimize(game::readShareCode(code));
    state.counters["parts"] = static_cast<double>(shared.level.elementLevelDataList.size());
    state.counters["chars"] = static_cast<double>(code.size());
}
BENCHMARK(BM_ReadShippedLevel)
    ->Arg(1)
    ->Arg(13)
    ->Arg(18)
    ->Arg(32)
    ->Arg(34)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
