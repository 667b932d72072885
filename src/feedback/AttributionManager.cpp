/*
 * Fills in a production configuration with the app token and starts the attribution service when
 * the component starts.
 */
#include "feedback/AttributionManager.h"

#include "platform/core/Scene.h"
#include "platform/services/AppToken.h"
#include "platform/services/Services.h"

namespace brigade {

void AttributionManager::OnStart() { InitAttribution(std::string(AppToken())); }

void AttributionManager::InitAttribution(const std::string& appToken) {
    AttributionConfig config;
    config.appToken = appToken;
    config.environment = AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = AttributionLogLevel::Info;
    config.sendInBackground = true;

    // The service dictates the name of its host object, and it is attached to that object before
    // Start, so it has its host when it begins.
    AttributionService& attribution = Services::Attribution();
    GameObject& host = Scene::Current().CreateGameObject(attribution.HostObjectName());
    attribution.AttachTo(host);
    attribution.Start(config);
}

}  // namespace brigade
