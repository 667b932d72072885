#pragma once
#include <string>

#include "platform/services/AttributionConfig.h"

namespace brigade {

class GameObject;

// An install-attribution service. It lives on a scene object of its own,
// named as the service requires.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual std::string HostObjectName() const = 0;
    // Adds the service's component to its host object.
    virtual void AttachTo(GameObject& host) = 0;
    virtual void Start(const AttributionConfig& config) = 0;
};

}  // namespace brigade
