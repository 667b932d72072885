/*
 * Turns each analytics event into one line of JSON at the end of a file, once Initialize has found
 * or made the folder for it. Until then LogAppEvent drops what it is given. The file is opened
 * anew for each event, so no handle is held between calls, and a failed write shows in the log but
 * is not reported to the caller.
 */
#include "platform/services/DesktopAnalyticsService.h"

#include <fmt/chrono.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"

namespace brigade {

namespace {
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // The part within the second: 1738324800123 ms since the epoch leaves 123, and the format pads
    // 7 to 007.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), ms);
}
}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(std::filesystem::path dataDirectory)
    : _directory(std::move(dataDirectory)) {}

void DesktopAnalyticsService::Initialize(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // The desktop has no screens of its own to cover the game with, so the
    // hide/show callback is never needed.
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so the comma drops its
    // result and the error code alone decides.
    if (_directory.empty())
        Log::Info("analytics: no data folder, events are not recorded");
    else if (std::filesystem::create_directories(_directory, ec), ec)
        Log::Warning("analytics: cannot use the data folder {}: {}", _directory.string(), ec.message());
    else
        _initialized = true;
    // Runs after a failure too, so the caller must ask IsInitialized how it went.
    if (onInitComplete) onInitComplete();
}

void DesktopAnalyticsService::ActivateApp() { Log::Debug("analytics: app activated"); }

void DesktopAnalyticsService::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                                          const AnalyticsParameters& parameters) {
    if (!_initialized) return;
    nlohmann::json line;
    line["name"] = name;
    line["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    line["parameters"] = nlohmann::json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    line["time"] = UtcNow();

    std::ofstream out(file(), std::ios::app);
    out << line.dump() << '\n' << std::flush;
    if (!out && !_writeFailed) {
        // Said once: a full disk should not flood the log with the same line.
        _writeFailed = true;
        Log::Warning("analytics: cannot write {}; events are being lost", file().string());
    }
    // A write that works again re-arms the warning for the next failure.
    if (out) _writeFailed = false;
}

}  // namespace brigade
