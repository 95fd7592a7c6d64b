/*
 * Checks when an Observable calls its listeners and how the Subscription returned by listen
 * controls that. A listener is called only when set changes the value, and only as long as its
 * subscription lives. The later tests cover orders of destruction: a subscription outliving its
 * observable, and one ended from inside another listener's call.
 */
#include "core/util/observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace mosalint {
namespace {

TEST(Observable, TellsListenersOfChangesOnly) {
  Observable<int> value(1);
  std::vector<int> seen;
  const Subscription subscription = value.listen([&](const int& v) { seen.push_back(v); });
  value.set(1);
  value.set(2);
  value.set(2);
  value.set(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST(Observable, AnEndedSubscriptionHearsNothing) {
  Observable<int> value;
  int calls = 0;
  {
    const Subscription subscription = value.listen([&](const int&) { ++calls; });
    value.set(1);
  }
  value.set(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(value.listenerCount(), 0);

  Subscription moved = value.listen([&](const int&) { ++calls; });
  // The listening moves along with the object, so resetting target is what ends it.
  Subscription target = std::move(moved);
  value.set(3);
  target.reset();
  value.set(4);
  EXPECT_EQ(calls, 2);
}

TEST(Observable, ASubscriptionMayOutliveItsObservable) {
  auto value = std::make_unique<Observable<int>>();
  Subscription subscription = value->listen([](const int&) {});
  value.reset();
  subscription.reset();  // must not touch the freed observable
  SUCCEED();
}

TEST(Observable, AListenerEndedDuringANotificationIsNotCalledAfterwards) {
  Observable<std::optional<int>> value;
  int secondCalls = 0;
  Subscription second;
  // Captures second by reference before it is filled; first must be registered first to be called
  // first.
  const Subscription first = value.listen([&](const std::optional<int>&) { second.reset(); });
  second = value.listen([&](const std::optional<int>&) { ++secondCalls; });
  value.set(7);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(value.listenerCount(), 1);
}

}  // namespace
}  // namespace mosalint
