// Every fuzz target: the readers log each unreadable input, and a line a run would take most
// of the fuzzer's time. Only a crash or a failed check is of interest here.
#include <spdlog/spdlog.h>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}
