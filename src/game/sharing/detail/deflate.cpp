/*
 * Compresses and expands raw DEFLATE data through zlib with a preset dictionary, and computes
 * CRC-32 sums. Raw data has no header or checksum, so it cannot tell which dictionary it was made
 * with: both directions must be given the same one. inflateRaw() builds on inflateRawPrefix() and
 * adds the demand that the stream ends where the input does.
 */
#include "game/sharing/detail/deflate.h"

#include <zlib.h>

#include <array>
#include <cassert>
#include <memory>
#include <utility>

namespace game::detail {
namespace {

// The window of the whole format; the largest zlib offers.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 9;

Bytef* asBytes(std::string_view text) {
    // zlib's input pointers are not const before 1.2.9's ZLIB_CONST; it never writes through them.
    return reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
}

}  // namespace

std::string deflateRaw(std::string_view bytes, std::string_view dictionary) {
    z_stream stream{};
    [[maybe_unused]] const int init = deflateInit2(
        &stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    assert(init == Z_OK);
    // Frees zlib's state when the function is left; declared after the stream, so it is destroyed
    // first.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> owner(&stream, deflateEnd);
    // Set ahead of the input, so even the first bytes can refer back to the dictionary.
    deflateSetDictionary(&stream, asBytes(dictionary), static_cast<uInt>(dictionary.size()));
    // deflateBound() is an upper limit on the output, so one Z_FINISH call can complete the
    // stream. The string is cut to its true length afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = asBytes(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    [[maybe_unused]] const int done = deflate(&stream, Z_FINISH);
    assert(done == Z_STREAM_END);
    out.resize(stream.total_out);
    return out;
}

std::optional<Inflated> inflateRawPrefix(std::string_view input, std::string_view dictionary,
                                         std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> owner(&stream, inflateEnd);
    // A raw stream does not ask for its dictionary as one with a zlib header does, so it is set
    // before the first inflate().
    if (inflateSetDictionary(&stream, asBytes(dictionary), static_cast<uInt>(dictionary.size())) !=
        Z_OK) {
        return std::nullopt;
    }
    stream.next_in = asBytes(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string out;
    std::array<char, std::size_t{16} * 1024> chunk{};
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before each chunk is kept, so out stays within the limit and a small input that
        // expands enormously is given up early.
        if (out.size() + produced > limit) return std::nullopt;
        out.append(chunk.data(), produced);
        if (status == Z_STREAM_END) break;
        // Input used up before the stream's end: the text was cut short.
        if (stream.avail_in == 0 && produced == 0) return std::nullopt;
    }
    // avail_in is what the stream did not need: 100 bytes of input with 20 left gives 80 used.
    return Inflated{std::move(out), input.size() - stream.avail_in};
}

std::optional<std::string> inflateRaw(std::string_view compressed, std::string_view dictionary,
                                      std::size_t limit) {
    auto inflated = inflateRawPrefix(compressed, dictionary, limit);
    if (!inflated || inflated->used != compressed.size()) return std::nullopt;
    return std::move(inflated->bytes);
}

std::uint32_t crc32Of(std::string_view bytes) {
    // The inner call, with no buffer, gives the starting value that the outer one continues from.
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), asBytes(bytes), static_cast<uInt>(bytes.size())));
}

}  // namespace game::detail
