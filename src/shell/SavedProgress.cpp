/*
 * Keeps a few numbers both in an array, for quick reads, and in a record that outlasts the run.
 * load() must come before the calls that use the record, because its pointer is null until then.
 */
#include "shell/SavedProgress.h"

#include <algorithm>
#include <string>

#include "shell/LevelPack.h"

namespace vesk {
namespace {

struct KeyInfo {
  std::string_view name;
  int firstStart;
  int highest;
};

// In the order of SavedKey.
constexpr std::array<KeyInfo, 5> kKeys{{
    {"levelcount", 0, levelPack(1).size},
    {"level2count", 0, levelPack(2).size},
    {"level3count", 0, levelPack(3).size},
    {"soundcount", 0, 1},
    {"temacount", 1, 1},
}};

std::string_view nameOf(SavedKey key) { return kKeys[static_cast<size_t>(key)].name; }

}  // namespace

void SavedProgress::load() {
  so = store_.open(kRecordName);
  bool mended = false;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    const auto& [name, firstStart, highest] = kKeys[i];
    const std::optional<int> found = so->read(name);
    fields_[i] = std::clamp(found.value_or(firstStart), 0, highest);
    // An empty optional differs from any number, so a missing key is written even when it starts
    // at 0. For pack 1, a stored 75 becomes 60 and is written back, while 42 is left as it is.
    if (found != fields_[i]) {
      so->write(name, fields_[i]);
      mended = true;
    }
    debug_.line(name, fields_[i]);
  }
  if (mended) so->flush();
}

int SavedProgress::stored(SavedKey key) const { return so->read(nameOf(key)).value_or(0); }

void SavedProgress::save(SavedKey key, int value) {
  fields_[static_cast<size_t>(key)] = value;
  so->write(nameOf(key), value);
  so->flush();
}

void SavedProgress::logChange(SavedKey key) const {
  debug_.line(std::string(nameOf(key)) + '=', stored(key));
}

}  // namespace vesk
