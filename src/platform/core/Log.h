#pragma once
#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace brigade {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The game's debug log. Lines go to stderr; the threshold comes from
// BRIGADE_LOG_LEVEL (debug, info, warning, error) and defaults to info.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void SetThreshold(LogLevel level);
    static LogLevel Threshold();
    // Replaces stderr, for tests that check what was said. Pass {} to restore.
    static void SetSink(Sink sink);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Debug, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Info, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Warning, f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Emit(LogLevel::Error, f, std::forward<A>(a)...);
    }

private:
    template <class... A>
    static void Emit(LogLevel level, fmt::format_string<A...> f, A&&... a) {
        if (level < Threshold()) return;
        Write(level, fmt::format(f, std::forward<A>(a)...));
    }
};

}  // namespace brigade
