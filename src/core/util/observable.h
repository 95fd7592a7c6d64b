#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mosalint {

/// Keeps one listener of an observable registered for as long as it lives. Either side may go
/// first: a subscription that outlives its observable does nothing when it ends.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> registry, std::function<void()> cancel)
      : m_registry(std::move(registry)), m_cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      m_registry = std::move(other.m_registry);
      m_cancel = std::move(other.m_cancel);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  /// Unregisters the listener now.
  void reset() {
    if (m_cancel && !m_registry.expired()) m_cancel();
    m_cancel = nullptr;
    m_registry.reset();
  }

 private:
  std::weak_ptr<void> m_registry;
  std::function<void()> m_cancel;
};

/// A value holder that tells its listeners when it is set to a different value.
template <typename T>
class Observable {
 public:
  using Listener = std::function<void(const T&)>;

  explicit Observable(T value = T{}) : m_value(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& value() const { return m_value; }

  void set(T value) {
    if (value == m_value) return;
    m_value = std::move(value);
    // Listeners may subscribe or end subscriptions (their own or others') while being told: tell
    // those present at the start that are still present when their turn comes.
    std::vector<int> ids;
    ids.reserve(m_listeners->entries.size());
    for (const auto& entry : m_listeners->entries)
      ids.push_back(entry.first);
    const std::shared_ptr<Listeners> listeners = m_listeners;
    for (int id : ids) {
      const auto found = std::find_if(listeners->entries.begin(), listeners->entries.end(),
                                      [id](const auto& entry) { return entry.first == id; });
      if (found == listeners->entries.end()) continue;
      const Listener listener = found->second;
      listener(m_value);
    }
  }

  /// Calls listener after every change until the returned subscription ends.
  [[nodiscard]] Subscription listen(Listener listener) const {
    const int id = ++m_listeners->lastId;
    m_listeners->entries.emplace_back(id, std::move(listener));
    Listeners* listeners = m_listeners.get();
    return Subscription(m_listeners, [listeners, id] {
      std::erase_if(listeners->entries, [id](const auto& entry) { return entry.first == id; });
    });
  }

  int listenerCount() const { return static_cast<int>(m_listeners->entries.size()); }

 private:
  struct Listeners {
    std::vector<std::pair<int, Listener>> entries;
    int lastId = 0;
  };

  T m_value;
  std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
};

}  // namespace mosalint
