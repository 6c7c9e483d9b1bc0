/*
 * Swaps emoji short codes in a message for the emoji themselves, one table entry at a time.
 */
#include "game/notifications/NotificationItem.h"

#include "game/notifications/Constants.h"

namespace game {

std::string NotificationItem::Localize(const std::string& id) {
  std::string text = id;
  for (const auto& [code, emoji] : Constants::Emoji::EmojiConvertionPairs) {
    // The search resumes behind the inserted emoji, so replaced text is not scanned again for this
    // code.
    for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + emoji.size()))
      text.replace(at, code.size(), emoji);
  }
  return text;
}

}  // namespace game
