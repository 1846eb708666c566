#pragma once

#include <functional>

// One run of a step: its wall time, and how far the resident set rose above where it was
// just before (the kernel's high-water mark is reset first, freed heap handed back), so
// that the growth is the step's own.
struct Measure {
    double seconds = 0;
    double peakGrowthMb = 0;
};

Measure measure(const std::function<void()>& step);
