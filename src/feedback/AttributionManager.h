#pragma once
#include <string>

#include "platform/core/Component.h"

namespace brigade {

// Starts the install-attribution service with the app token before its
// first frame.
class AttributionManager : public Component {
public:
    void OnStart() override;
    void InitAttribution(const std::string& appToken);
};

}  // namespace brigade
