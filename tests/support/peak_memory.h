#pragma once

// The resident-set peak of this process (Linux), for the tests and benchmarks that bound what
// a parse may take. Sizes in KiB; -1 where the kernel does not say.

#include <cstring>
#include <fstream>
#include <string>

// Defined where the sanitizers run: their own memory hides what a test measures.
#if defined(__SANITIZE_ADDRESS__)
#define TAVVIK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVVIK_SANITIZED 1
#endif
#endif

namespace peak_memory {

inline long statusField(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

inline long residentKb()
{
    return statusField("VmRSS:");
}

inline long peakKb()
{
    return statusField("VmHWM:");
}

// Starts a new peak at the current resident size; false where the kernel cannot.
inline bool resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}

} // namespace peak_memory
