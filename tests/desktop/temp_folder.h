// A folder of the test's own, gone afterwards, and environment variables set
// for one test and put back after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvex::desktop {

// Runs each test inside a directory freshly made by mkdtemp and undoes the test's changes in
// TearDown. SetEnv notes a variable's earlier state in saved_ before changing it, and TearDown
// replays that map before deleting root.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvex-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so root can be taken only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // A test may have taken rights away from root; without owner rights remove_all could not list
    // or empty it.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(root);
  }

  void SetEnv(const std::string& name, const std::string& value) {
    // Only the first call for a name saves, or a second would record the test's own value as the
    // old one.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      // nullopt means the variable was not set, which differs from set but empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root)) names.push_back(entry.path().filename());
    // directory_iterator promises no order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace korvex::desktop
