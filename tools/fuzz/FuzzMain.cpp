#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "fuzz/Readers.h"

namespace {

using Reader = void (*)(const std::string&);

Reader ChosenReader() {
    using namespace vmag::fuzz;
    const std::map<std::string, Reader> readers = {{"preferences", ReadPreferences},
                                                   {"index", ReadInboxIndex},
                                                   {"post", ReadPost},
                                                   {"html", ReadHtml},
                                                   {"styled", ReadStyledText},
                                                   {"bundle", ReadLandingBundle},
                                                   {"link", ReadDeepLink},
                                                   {"server", ReadServerRequest},
                                                   {"answer", ReadServerAnswer},
                                                   {"picture", ReadPicture}};
    const char* name = std::getenv("VORMAGANT_READER");
    return readers.at(name ? name : "");
}

// g++ reports coverage by a call from each basic block, which libFuzzer no longer takes. It does take a table of
// counters in this section, so the linker sends the calls here, where each pair of blocks is counted.
__attribute__((used, aligned(64), section("__libfuzzer_extra_counters"))) uint8_t g_edges[1 << 16];
thread_local uint16_t g_previousBlock = 0;

// With VORMAGANT_FUZZ_BLOCKS=FILE, each block that the inputs reach is also written there once, as its offset in the
// program, for addr2line -f -e build-sanitize/bin/vormagant-fuzz to name its function.
const char* const g_blockFile = std::getenv("VORMAGANT_FUZZ_BLOCKS");
std::atomic<uintptr_t> g_blocks[1 << 18];
extern "C" char __executable_start;

__attribute__((no_sanitize("address", "undefined"))) void Record(uintptr_t block) {
    constexpr size_t kMask = std::size(g_blocks) - 1;
    for (size_t slot = block * 40503 & kMask;; slot = (slot + 1) & kMask) {
        uintptr_t held = g_blocks[slot].load(std::memory_order_relaxed);
        if (held == block || (held == 0 && g_blocks[slot].compare_exchange_strong(held, block))) return;
        if (held == block) return;
    }
}

void WriteBlocks() {
    FILE* file = std::fopen(g_blockFile, "w");
    if (!file) return;
    const auto start = reinterpret_cast<uintptr_t>(&__executable_start);
    for (const std::atomic<uintptr_t>& block : g_blocks) {
        if (const uintptr_t at = block.load()) std::fprintf(file, "0x%zx\n", static_cast<size_t>(at - start));
    }
    std::fclose(file);
}

}  // namespace

extern "C" {

__attribute__((no_sanitize("address", "undefined"))) void __wrap___sanitizer_cov_trace_pc() {
    const auto returnAddress = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    if (g_blockFile) Record(returnAddress);
    const auto block = static_cast<uint16_t>(returnAddress * 40503 >> 4);
    ++g_edges[block ^ g_previousBlock];
    g_previousBlock = block >> 1;
}

// Only g++ traces comparisons of floats.
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Reader read = ChosenReader();
    static const bool recording = g_blockFile && std::atexit(WriteBlocks) == 0;
    (void)recording;
    g_previousBlock = 0;
    read(std::string(data, data + size));
    return 0;
}
}
