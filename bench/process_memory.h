// The process's own memory, as the benchmarks report it (Linux /proc and getrusage).
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace wfbench {

// Resident memory now, in MB (0 where there is no /proc): all of it ("VmRSS:"), or
// one kind ("RssAnon:" the heap and other private memory, "RssFile:" the libraries
// and files mapped).
inline double residentMb(const char* kind = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == kind) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// The highest resident memory of the run so far, in MB.
inline double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace wfbench
