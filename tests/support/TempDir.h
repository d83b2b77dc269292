#pragma once
// A fresh folder for one test's files, removed with everything in it when the
// test ends.

#include <filesystem>
#include <string>
#include <vector>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The full path of a file in the folder, as text.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
  std::vector<unsigned char> ReadBytes(const std::string& name) const;

 private:
  std::filesystem::path path_;
};
