/*
 * Holds the settings for starting the attribution service and declares the names of its enum
 * values; an untouched config means sandbox, info level and no background sending.
 */
#pragma once
#include <string>

namespace brigade {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warning, Error, Suppress };

// How the install-attribution service is started.
struct AttributionConfig {
    // Empty until it is filled in.
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    // Lets logLevel be Suppress.
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

}  // namespace brigade
