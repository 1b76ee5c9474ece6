#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "stage/Platform.h"

namespace vesk {

enum class SavedKey {
  levelcount,   // levels solved in pack 1
  level2count,  // in pack 2
  level3count,  // in pack 3
  soundcount,   // 0 off, 1 on
  temacount,    // the theme: 0 light, 1 dark
};

// The player's progress and choices, held both in memory and in the record "vesk_local_data".
class SavedProgress {
 public:
  static constexpr std::string_view kRecordName = "vesk_local_data";

  SavedProgress(Store& store, const DebugLog& debug) : store_(store), debug_(debug) {}

  // Opens the record. Missing keys get their first-start values and stray numbers are brought
  // into range; if that changed anything, the record is flushed.
  void load();

  // The value in memory, 0 before load().
  int operator[](SavedKey key) const { return fields_[static_cast<size_t>(key)]; }

  // The value in the record. The two agree, since save() is the only way to change either.
  int stored(SavedKey key) const;

  // Flushes at once.
  void save(SavedKey key, int value);

  // Writes the debug line that follows a change.
  void logChange(SavedKey key) const;

 private:
  Store& store_;
  const DebugLog& debug_;
  std::unique_ptr<Record> so;
  std::array<int, 5> fields_{};
};

}  // namespace vesk
