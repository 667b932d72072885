/*
 * Drops messages below a threshold and passes the rest to a replaceable sink, or to stderr when
 * none is set. Both settings are function-local statics, built on first use, so logging works
 * during static initialisation too.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace brigade {

namespace {
LogLevel ThresholdFromEnvironment() {
    // Read once, when the threshold is first needed. Names must match exactly, so "DEBUG" falls
    // back to info.
    const char* v = std::getenv("BRIGADE_LOG_LEVEL");
    if (!v) return LogLevel::Info;
    std::string s(v);
    if (s == "debug") return LogLevel::Debug;
    if (s == "warning") return LogLevel::Warning;
    if (s == "error") return LogLevel::Error;
    return LogLevel::Info;
}
LogLevel& CurrentThreshold() {
    static LogLevel level = ThresholdFromEnvironment();
    return level;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < Threshold()) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetThreshold(LogLevel level) { CurrentThreshold() = level; }
LogLevel Log::Threshold() { return CurrentThreshold(); }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace brigade
