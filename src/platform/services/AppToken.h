#pragma once
#include <string>
#include <string_view>

namespace brigade {

// The app's identifier with the attribution service, fixed when the game is
// built (the BRIGADE_APP_TOKEN CMake setting).
std::string_view AppToken();

// A secret as it may appear in a log: its first few characters (three of a
// 12-character token, never more than a quarter), the rest replaced by '*'.
std::string MaskSecret(std::string_view secret);

}  // namespace brigade
