#include "platform/services/AppToken.h"

#include <algorithm>

namespace brigade {

std::string_view AppToken() { return BRIGADE_APP_TOKEN; }

std::string MaskSecret(std::string_view secret) {
    // A quarter at most, so a short secret is not given away whole.
    const std::size_t shown = std::min<std::size_t>(3, secret.size() / 4);
    std::string masked(secret.substr(0, shown));
    masked.append(secret.size() - shown, '*');
    return masked;
}

}  // namespace brigade
