// bzip2 throughput on a 200 KB save-like text: our streams (one call and 1,024-byte pieces, as the
// frame-by-frame compressor feeds them) beside the system bzip2 tool on the same bytes.
#include "engine/io/Bzip2InputStream.h"
#include "engine/io/Bzip2OutputStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Shaped like the player record: nested records and lists with repeating member names.
const std::string& SaveLikeText() {
    // Built on the first call and then shared, so the benchmarks work on the same bytes and
    // building them costs one time only. BM_Compress and the others call this before their timed
    // loops.
    static const std::string text = [] {
        std::string s = "{\"level\":57,\"exp\":1234,\"coin\":987654321,\"stageNum\":132,\"myEquipInfoList\":[";
        unsigned x = 12345;
        // A linear congruential generator on wrapping unsigned arithmetic. The comma steps x first
        // and then returns 0 to 999 from its upper bits, because the low bits of such a generator
        // repeat after short periods.
        auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 16) % 1000; };
        // Stops 200 bytes short of the target to leave room. A record is at most 130 bytes, so the
        // text ends below 204,730, and the 30-byte tail still fits under 204,800 without being cut
        // by the resize.
        while (s.size() < 200 * 1024 - 200) {
            s += "{\"id\":" + std::to_string(next()) + ",\"type\":" + std::to_string(next() % 5) +
                 ",\"grade\":" + std::to_string(next() % 5) + ",\"level\":" + std::to_string(next() % 60) +
                 ",\"abilityInfoList\":[{\"type\":" + std::to_string(next() % 12) +
                 ",\"affectedByLevel\":true,\"value\":" + std::to_string(next()) + ".25}],\"isEquipped\":false},";
        }
        // The last record left a trailing comma; overwriting it closes the list and keeps the JSON
        // valid.
        s.back() = ']';
        s += ",\"lastUpdatedDate\":1766448000}";
        // Pads with spaces, which JSON allows after the closing brace, to exactly 204,800 bytes.
        s.resize(200 * 1024, ' ');
        return s;
    }();
    return text;
}

// The process id in the name keeps two runs at the same time from overwriting each other's files.
std::filesystem::path Scratch(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("brannoch-bzbench-") + std::to_string(::getpid()) + name);
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_Compress(benchmark::State& state) {
    // bzip2 block sizes count in units of 100,000 bytes: at 1 the text is spread over several
    // blocks, at 9 it fits in one.
    const int blockSize = static_cast<int>(state.range(0));
    const std::string& text = SaveLikeText();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string out = engine::io::Bzip2Compress(text, blockSize);
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    // Throughput counts the uncompressed bytes, here and in the decompression runs, so the figures
    // can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Input over output: 204,800 bytes packed into 40,960 would show as 5.
    state.counters["ratio"] = static_cast<double>(text.size()) / static_cast<double>(size);
}
BENCHMARK(BM_Compress)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_CompressIn1024BytePieces(benchmark::State& state) {
    const std::string& text = SaveLikeText();
    for (auto _ : state) {
        // A new stream for each iteration, as Finish ends the one before; its construction is part
        // of the measured time.
        engine::io::Bzip2OutputStream out(9);
        // The view makes the pieces without copying text. 204,800 / 1,024 gives 200 full pieces,
        // and substr would shorten the last one if the size were no multiple.
        for (std::size_t i = 0; i < text.size(); i += 1024) out.Write(std::string_view(text).substr(i, 1024));
        out.Finish();
        benchmark::DoNotOptimize(out.Output());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CompressIn1024BytePieces)->Unit(benchmark::kMillisecond);

void BM_Decompress(benchmark::State& state) {
    const std::string& text = SaveLikeText();
    // Packed once outside the timed loop, so only decompression is measured.
    const std::string packed = engine::io::Bzip2Compress(text, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto out = engine::io::Bzip2Decompress(packed, text.size());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Decompress)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

// The system tool on the same bytes, file to file (includes starting the process, ~1 ms).
void BM_SystemBzip2Tool(benchmark::State& state) {
    const bool decompress = state.range(0) == 1;
    const int blockSize = static_cast<int>(state.range(1));
    const std::string& text = SaveLikeText();
    const auto in = Scratch(".txt"), packed = Scratch(".bz2"), out = Scratch(".out");
    // The temporary stream is closed at the end of this statement, which flushes the file before
    // the shell opens it.
    std::ofstream(in, std::ios::binary) << text;
    const std::string pack = "bzip2 -c -" + std::to_string(blockSize) + " < '" + in.string() + "' > '" + packed.string() + "'";
    // This untimed run checks that the tool exists and also writes the packed file, which the
    // decompress case needs as its input.
    if (std::system(pack.c_str()) != 0) {
        state.SkipWithError("bzip2 tool not available");
        return;
    }
    const std::string unpack = "bzip2 -d -c < '" + packed.string() + "' > '" + out.string() + "'";
    for (auto _ : state) {
        if (std::system((decompress ? unpack : pack).c_str()) != 0) state.SkipWithError("bzip2 tool failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Both cases find the tool's output here: compress runs rewrote the file with the same
    // command, and decompress runs only read it.
    const std::string toolBytes = ReadAll(packed);
    // 1.0 means our stream is byte for byte the tool's.
    state.counters["same_bytes"] = toolBytes == engine::io::Bzip2Compress(text, blockSize) ? 1 : 0;
    state.counters["ratio"] = static_cast<double>(text.size()) / static_cast<double>(toolBytes.size());
    std::filesystem::remove(in);
    std::filesystem::remove(packed);
    std::filesystem::remove(out);
}
// Real time is needed because the work happens in a child process, whose CPU time is not counted
// in this one's.
BENCHMARK(BM_SystemBzip2Tool)
    ->UseRealTime()
    ->ArgNames({"decompress", "block"})
    ->Args({0, 1})
    ->Args({0, 9})
    ->Args({1, 1})
    ->Args({1, 9})
    ->Unit(benchmark::kMillisecond);

// What starting the tool costs by itself: the same shell and redirections around `cat`. Subtract it
// from the tool's times to compare the libraries.
void BM_ProcessStartBaseline(benchmark::State& state) {
    // Suffixes of their own keep these files apart from those of the tool benchmark, which share
    // the same process id.
    const auto in = Scratch(".base"), out = Scratch(".baseout");
    std::ofstream(in, std::ios::binary) << SaveLikeText();
    const std::string command = "cat < '" + in.string() + "' > '" + out.string() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    std::filesystem::remove(in);
    std::filesystem::remove(out);
}
BENCHMARK(BM_ProcessStartBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
