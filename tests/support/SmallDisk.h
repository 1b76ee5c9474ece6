#pragma once

#include <sys/mount.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace vesk {

// A disk of its own, of the given size in kibibytes, for as long as this lives. Mounting it needs
// root.
class SmallDisk {
 public:
  explicit SmallDisk(int kibibytes)
      : mounted_(::mount("tmpfs", folder_.path.c_str(), "tmpfs", 0,
                         ("size=" + std::to_string(kibibytes) + "k").c_str()) == 0) {}
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return folder_.path; }

  // Fills what room is left with the file `name`.
  void fill(const std::string& name) const {
    std::ofstream filler(path() / name, std::ios::binary);
    const std::string block(1024, '#');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
    }
  }

 private:
  TempFolder folder_;
  bool mounted_;
};

}  // namespace vesk
