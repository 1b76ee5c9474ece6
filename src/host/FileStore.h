#pragma once

#include <filesystem>

#include "stage/Platform.h"

namespace vesk {

// Keeps each record as a file of `key=value` lines. A flush replaces the file in one step, so a
// kill or a power cut leaves the old record or the new one. A file with anything unreadable in it,
// or anything but a file at the record's name, is first kept aside as NAME.unreadable-N.
class FileStore : public Store {
 public:
  // With an empty folder the records work, but every flush fails.
  FileStore(std::filesystem::path folder, const DebugLog& debug)
      : folder_(std::move(folder)), debug_(debug) {}

  std::unique_ptr<Record> open(std::string_view name) override;

 private:
  std::filesystem::path folder_;
  const DebugLog& debug_;
};

}  // namespace vesk
