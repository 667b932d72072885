/*
 * Puts the given text on a prize's label, if there is one.
 */
#include "chests/PrizeController.h"

#include "platform/ui/Text.h"

namespace brigade {

void PrizeController::SetMessageText(std::string text) {
    if (message) message->SetText(std::move(text));
}

}  // namespace brigade
