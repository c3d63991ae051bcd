#include <cstdint>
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
                                                   {"server", ReadServerRequest}};
    const char* name = std::getenv("VORMAGANT_READER");
    return readers.at(name ? name : "");
}

// g++ reports coverage by a call from each basic block, which libFuzzer no longer takes. It does take a table of
// counters in this section, so the linker sends the calls here, where each pair of blocks is counted.
__attribute__((used, aligned(64), section("__libfuzzer_extra_counters"))) uint8_t g_edges[1 << 16];
thread_local uint16_t g_previousBlock = 0;

}  // namespace

extern "C" {

__attribute__((no_sanitize("address", "undefined"))) void __wrap___sanitizer_cov_trace_pc() {
    const auto block = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(__builtin_return_address(0)) * 40503 >> 4);
    ++g_edges[block ^ g_previousBlock];
    g_previousBlock = block >> 1;
}

// Only g++ traces comparisons of floats.
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Reader read = ChosenReader();
    g_previousBlock = 0;
    read(std::string(data, data + size));
    return 0;
}
}
