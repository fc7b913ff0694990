// Share codes: how long the codes of the shipped levels are (the `chars` counter), and how fast
// hostile codes are refused: a megabyte of text, a code that would inflate to a gigabyte, one
// that inflates past the reader's bound, and one whose level the game's checks refuse. Each
// refusal must stay far under 0.1 s.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <limits>

#include "game/save/save_load_manager.h"
#include "game/sharing/detail/base64url.h"
#include "game/sharing/detail/deflate.h"
#include "game/sharing/share_code.h"

namespace {

game::SharedLevel shippedLevel(std::size_t index) {
    return {game::SaveLoadManager::loadFromResources().levels.at(index), {}};
}

// Version character, raw deflate of `bytes` zero bytes, CRC: a well-formed code whose payload
// inflates to `bytes`. Compressed in pieces, so building a gigabyte's code needs little memory.
std::string inflatingCode(std::size_t bytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string body(1, game::kShareCodeVersion);
    std::string zeros(1 << 20, '\0');
    std::string out(1 << 16, '\0');
    for (std::size_t left = bytes; left > 0 || stream.avail_in > 0;) {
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
    const std::uint32_t crc = game::detail::crc32Of(body);
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xFF);
    return game::kShareCodeVersion + game::detail::base64UrlEncode(body.substr(1));
}

void refuse(benchmark::State& state, const std::string& code) {
    for (auto _ : state) {
        const game::ShareCodeRead read = game::readShareCode(code);
        if (read.shared) state.SkipWithError("the code was not refused");
        benchmark::DoNotOptimize(read);
    }
    state.counters["chars"] = static_cast<double>(code.size());
}

void BM_RefuseMegabyte(benchmark::State& state) {
    refuse(state, std::string(std::size_t{1} << 20, 'A'));
}
BENCHMARK(BM_RefuseMegabyte)->Unit(benchmark::kMillisecond);

void BM_RefuseGigabyteInflating(benchmark::State& state) {
    static const std::string code = inflatingCode(std::size_t{1} << 30);
    refuse(state, code);
}
BENCHMARK(BM_RefuseGigabyteInflating)->Unit(benchmark::kMillisecond);

void BM_RefuseInflatingPastBound(benchmark::State& state) {
    // Near the most a code of the longest accepted length inflates to.
    static const std::string code = inflatingCode(std::size_t{40} << 20);
    refuse(state, code);
}
BENCHMARK(BM_RefuseInflatingPastBound)->Unit(benchmark::kMillisecond);

void BM_RefuseBrokenLevel(benchmark::State& state) {
    game::SharedLevel broken = shippedLevel(29);
    broken.level.elementLevelDataList.back().minCurrent = std::numeric_limits<float>::infinity();
    refuse(state, game::writeShareCode(broken));
}
BENCHMARK(BM_RefuseBrokenLevel)->Unit(benchmark::kMillisecond);

// Every shipped level with its instructions, with a one-line instruction, and with none; the
// solution left out (the `level_code_cli` test and the notes give codes with solutions).
void BM_ReadShippedLevel(benchmark::State& state) {
    const game::SharedLevel shared = shippedLevel(static_cast<std::size_t>(state.range(0)) - 1);
    const std::string code = game::writeShareCode(shared);
    for (auto _ : state) benchmark::DoNotOptimize(game::readShareCode(code));
    state.counters["parts"] = static_cast<double>(shared.level.elementLevelDataList.size());
    state.counters["chars"] = static_cast<double>(code.size());
}
BENCHMARK(BM_ReadShippedLevel)->Arg(1)->Arg(16)->Arg(30)->Arg(35)->Unit(benchmark::kMicrosecond);

}  // namespace
