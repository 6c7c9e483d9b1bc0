#pragma once
// One message of the daily notification pool: a title and a text that may carry emoji short
// codes (":fire:"); Title and Text give them with the emoji put in.

#include <string>

#include "engine/data/FieldVisitor.h"

namespace game {

struct NotificationItem {
  std::string _title;
  std::string _text;

  std::string Title() const { return Localize(_title); }
  std::string Text() const { return Localize(_text); }

  // `id` with every emoji code replaced everywhere by its emoji.
  static std::string Localize(const std::string& id);

  void VisitFields(engine::FieldVisitor& v) {
    v("_title", _title);
    v("_text", _text);
  }
};

}  // namespace game
