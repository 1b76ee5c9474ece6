#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The handlers of one event on one object. Each has a name and is registered at most once.
template <typename... Args>
class Handlers {
 public:
  using Function = std::function<void(Args...)>;

  // Does nothing if a handler of this name is registered.
  void add(std::string_view name, Function function) {
    if (!contains(name)) {
      entries_.push_back(std::make_shared<Entry>(Entry{std::string(name), std::move(function)}));
    }
  }

  void remove(std::string_view name) {
    const auto found = find(name);
    if (found == entries_.end()) return;
    (*found)->removed = true;
    entries_.erase(found);
  }

  bool contains(std::string_view name) const { return find(name) != entries_.end(); }
  bool empty() const { return entries_.empty(); }

  // Runs the handlers in the order of their registration. One that is added meanwhile waits for
  // the next event; one that is removed meanwhile does not run.
  void dispatch(Args... args) const {
    const auto registered = entries_;
    for (const auto& entry : registered) {
      if (!entry->removed) entry->function(args...);
    }
  }

 private:
  struct Entry {
    std::string name;
    Function function;
    bool removed = false;
  };

  auto find(std::string_view name) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [name](const auto& entry) { return entry->name == name; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace vesk
