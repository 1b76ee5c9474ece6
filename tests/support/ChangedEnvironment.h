// Environment variables that take other values for as long as this object lives.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace vesk {

class ChangedEnvironment {
 public:
  ChangedEnvironment() = default;
  ChangedEnvironment(const ChangedEnvironment&) = delete;
  ChangedEnvironment& operator=(const ChangedEnvironment&) = delete;
  ~ChangedEnvironment() {
    for (const auto& [name, value] : saved_) put(name, value);
  }

  // std::nullopt unsets the variable; an empty string is a value like any other.
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    put(name, value);
  }

 private:
  static void put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace vesk
