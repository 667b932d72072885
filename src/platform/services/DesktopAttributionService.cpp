/*
 * Stands in for an attribution service by writing to the log. The first Start logs its
 * configuration, passing the token through MaskSecret, and sets a flag; later calls return early,
 * so a different configuration given then is neither logged nor kept.
 */
#include "platform/services/DesktopAttributionService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AppToken.h"

namespace brigade {

void DesktopAttributionService::AttachTo(GameObject& host) { Log::Debug("attribution: hosted by \"{}\"", host.name()); }

void DesktopAttributionService::Start(const AttributionConfig& config) {
    if (_started) {
        Log::Debug("attribution: already started");
        return;
    }
    _started = true;
    Log::Info("attribution: started with app token {}, {} environment, log level {}{}, sending in background {}",
              MaskSecret(config.appToken), AttributionEnvironmentName(config.environment),
              AttributionLogLevelName(config.logLevel), config.allowSuppressLogLevel ? " (may be suppressed)" : "",
              config.sendInBackground ? "on" : "off");
}

}  // namespace brigade
