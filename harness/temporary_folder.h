#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

// A fresh folder of this user's alone in the system's temporary folder, removed
// with everything in it.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix = "velmora-test") {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path candidate = base / (prefix + "-" + std::to_string(random()));
      // False when the name is taken: another one is tried.
      if (fs::create_directory(candidate)) {
        fs::permissions(candidate, fs::perms::owner_all);
        path_ = candidate.string();
        return;
      }
    }
    throw std::runtime_error("cannot make a temporary folder");
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A file's whole contents; empty when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
