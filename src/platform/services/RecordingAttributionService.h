#pragma once
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/AttributionService.h"

namespace brigade {

// For tests: remembers its host and the configuration of every start.
class RecordingAttributionService : public AttributionService {
public:
    Ref<GameObject> host;
    int starts = 0;
    std::optional<AttributionConfig> config;

    std::string HostObjectName() const override { return "AttributionHost"; }
    void AttachTo(GameObject& object) override { host = &object; }
    void Start(const AttributionConfig& started) override {
        ++starts;
        config = started;
    }
};

}  // namespace brigade
