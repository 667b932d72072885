/*
 * Writes the key count into the caption and toggles its own object: 0 keys hide it, 2 show it.
 */
#include "ui/OpenChestsButton.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace brigade {

std::string OpenChestsButton::Caption(int keys) { return fmt::format("Open chests ({})", keys); }

void OpenChestsButton::ShowKeyCount(int keys) {
    if (label) label->SetText(Caption(keys));
    gameObject().SetActive(keys > 0);
}

}  // namespace brigade
