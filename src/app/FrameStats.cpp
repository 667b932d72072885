/*
 * Keeps frame times as plain lists of milliseconds and works out percentiles only when the report
 * is asked for. Callers hand in work durations and present times, the engine's step callback
 * counts steps, and the report sorts copies, so the lists stay in the order they were recorded.
 */
#include "app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace brigade {

namespace {

double Millis(FrameStats::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Spread(const char* what, std::vector<double> ms) {
    if (ms.empty()) return fmt::format("{}: none\n", what);
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) {
        // Nearest rank, counted from zero: of 10 sorted values, p50 is ceil(5.0) - 1 = 4, the
        // fifth smallest, and p95 is ceil(9.5) - 1 = 9, the largest.
        const auto i = static_cast<std::size_t>(std::ceil(share * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    return fmt::format("{} ms: p50 {:.2f}, p95 {:.2f}, p99 {:.2f}, worst {:.2f} ({} frames)\n", what, at(0.50),
                       at(0.95), at(0.99), ms.back(), ms.size());
}

}  // namespace

FrameStats::FrameStats() {
    // An hour at 60 frames a second before either list grows in a frame.
    _work.reserve(60 * 3600);
    _presents.reserve(60 * 3600);
}

void FrameStats::FrameWorked(Clock::duration work) { _work.push_back(Millis(work)); }

void FrameStats::Presented(Clock::time_point at) {
    // The first present has nothing to be measured from and only sets the start, so n presents
    // give n - 1 gaps.
    if (_lastPresent != Clock::time_point{}) _presents.push_back(Millis(at - _lastPresent));
    _lastPresent = at;
}

std::string FrameStats::Report() const {
    const double seconds = std::chrono::duration<double>(Clock::now() - _begin).count();
    std::string report = Spread("frame work", _work);
    if (!_presents.empty()) report += Spread("present to present", _presents);
    report += fmt::format("physics steps: {} in {:.2f} s of wall time, {:.0f} per second\n", _steps, seconds,
                          seconds > 0 ? static_cast<double>(_steps) / seconds : 0.0);
    return report;
}

}  // namespace brigade
