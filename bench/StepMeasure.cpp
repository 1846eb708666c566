#include "StepMeasure.h"

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

// A /proc/self/status figure in kilobytes ("VmRSS", "VmHWM").
long statusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return 0;
}

}  // namespace

Measure measure(const std::function<void()>& step)
{
    using Clock = std::chrono::steady_clock;
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the current VmRSS
    const long before = statusKb("VmRSS");
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), static_cast<double>(statusKb("VmHWM") - before) / 1024.0};
}
