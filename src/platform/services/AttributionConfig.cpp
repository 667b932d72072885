/*
 * Gives the attribution enums their lowercase names as string literals, which the caller does not
 * free.
 */
#include "platform/services/AttributionConfig.h"

namespace brigade {

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose: return "verbose";
        case AttributionLogLevel::Debug: return "debug";
        case AttributionLogLevel::Info: return "info";
        case AttributionLogLevel::Warning: return "warning";
        case AttributionLogLevel::Error: return "error";
        case AttributionLogLevel::Suppress: return "suppress";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer, so the
    // caller still gets a valid name.
    return "info";
}

}  // namespace brigade
