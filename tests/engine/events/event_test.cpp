/*
 * Checks the order in which Event calls its handlers, removal by object and method or by handle,
 * and changes to the subscriptions while a raise is running. The handlers append to a log of
 * strings, so one comparison shows who ran, in what order and with what value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"

using engine::Event;

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnHit(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, RaisesInSubscriptionOrderAndRemovesExactlyWhatWasAdded) {
  std::vector<std::string> log;
  Event<int> e;
  Listener a{&log, "a"}, b{&log, "b"};
  e.Subscribe(&a, &Listener::OnHit);
  auto h = e.Subscribe([&](int v) { log.push_back("fn" + std::to_string(v)); });
  e.Subscribe(&b, &Listener::OnHit);
  e.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "fn1", "b1"}));
  log.clear();
  e.Unsubscribe(&a, &Listener::OnHit);
  e.Unsubscribe(h);
  e.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

TEST(EventTest, RemovalDuringRaiseIsSafeAndTakesEffectAtOnce) {
  std::vector<std::string> log;
  Event<> e;
  engine::EventHandle second;
  e.Subscribe([&] {
    log.push_back("first");
    e.Unsubscribe(second);  // removes a later handler of the same raise
  });
  second = e.Subscribe([&] { log.push_back("second"); });
  // Declared ahead of the lambda, which captures it by reference and reads it only during the
  // raise, after the assignment has stored the handle.
  engine::EventHandle self;
  self = e.Subscribe([&] {
    log.push_back("self");
    e.Unsubscribe(self);
    e.Subscribe([&] { log.push_back("added"); });  // runs from the next raise on
  });
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "self"}));
  log.clear();
  // "self" ran once and removed itself, so "added" was subscribed just once.
  e.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
  Event<int, float> e;
  e.Raise(1, 2.0f);
  EXPECT_EQ(e.subscriberCount(), 0u);
}

}  // namespace
