#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace mosalint {

/// A value holder that tells its listeners when it is set to a different value.
template <typename T>
class Observable {
 public:
  using Listener = std::function<void(const T&)>;
  using ListenerId = int;

  explicit Observable(T value = T{}) : m_value(std::move(value)) {}

  const T& value() const { return m_value; }

  void set(T value) {
    if (value == m_value) return;
    m_value = std::move(value);
    // Listeners may add or remove listeners; iterate over a snapshot.
    const auto listeners = m_listeners;
    for (const auto& entry : listeners)
      entry.second(m_value);
  }

  ListenerId listen(Listener listener) {
    const ListenerId id = ++m_lastId;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
  }

  void unlisten(ListenerId id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
  }

 private:
  T m_value;
  std::vector<std::pair<ListenerId, Listener>> m_listeners;
  ListenerId m_lastId = 0;
};

}  // namespace mosalint
