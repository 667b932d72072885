#pragma once
#include "platform/services/AttributionService.h"

namespace brigade {

// Attribution on a desktop: nothing to attribute, so starting only writes the
// configuration to the log, with the app token masked. A second start (every
// level builds the scene anew) is noted at debug level only.
class DesktopAttributionService : public AttributionService {
public:
    std::string HostObjectName() const override { return "Attribution"; }
    // The desktop service has no component to add; the host stays empty.
    void AttachTo(GameObject& host) override;
    void Start(const AttributionConfig& config) override;

private:
    bool _started = false;
};

}  // namespace brigade
