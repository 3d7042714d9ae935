#include "desktop/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace korvex::desktop {

namespace fs = std::filesystem;

namespace {

fs::path XdgFolder(const char* variable, const fs::path& underHome) {
  const fs::path set = Environment(variable);
  if (set.is_absolute()) return set / "korvex";
  const std::string home = Environment("HOME");
  if (home.empty()) return {};
  return fs::path(home) / underHome / "korvex";
}

std::string Why(int error) { return std::strerror(error); }

// Writes all of `bytes` to a fresh temporary file in `folder` and flushes it
// to the disk; returns its name, or empty with `why` set.
fs::path WriteTemporary(const fs::path& folder, const std::string& name,
                        const std::vector<std::uint8_t>& bytes, std::string& why) {
  std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    why = Why(errno);
    return {};
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? Why(errno) : "the disk is full";
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (why.empty() && fsync(fd) != 0) why = Why(errno);
  if (close(fd) != 0 && why.empty()) why = Why(errno);
  if (!why.empty()) {
    unlink(pattern.c_str());
    return {};
  }
  // mkstemp makes the file for its owner alone; a settings file or a picture
  // is as readable as any other file the player makes.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(pattern.c_str(), 0666 & ~mask);
  return pattern;
}

// Gives the file `from` the name `to` unless `to` is taken (errno EEXIST).
// A hard link never replaces a file; where the file system has none, a
// rename after a look serves.
bool PlaceWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return false;
  std::error_code error;
  if (fs::exists(fs::symlink_status(to, error))) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
fs::path DataFolder() { return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share"); }

std::string Shown(const fs::path& path) {
  const std::string home = Environment("HOME");
  const std::string text = path.string();
  if (!home.empty() && home != "/" && text.rfind(home + "/", 0) == 0) return "~" + text.substr(home.size());
  return text;
}

std::string MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  std::error_code ignored;
  if (fs::is_directory(folder, ignored)) return {};
  // Name the file that stands where a folder should be, if there is one.
  fs::path along;
  for (const fs::path& part : folder) {
    along /= part;
    if (fs::exists(along, ignored) && !fs::is_directory(along, ignored)) return Shown(along) + " is not a folder";
  }
  return "cannot make " + Shown(folder) + (error ? " (" + error.message() + ")" : "");
}

std::string KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not a file";
  }
}

namespace {

// The file a chain of symbolic links ends at (`path` itself when it is no
// link); empty for a chain that never ends.
fs::path EndOfLinks(const fs::path& path) {
  constexpr int kMostLinks = 40;  // as the system follows them
  fs::path at = path;
  for (int link = 0; link < kMostLinks; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path target = fs::read_symlink(at, error);
    if (error) return at;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return {};
}

}  // namespace

std::string WriteAtomically(const fs::path& link, const std::vector<std::uint8_t>& bytes,
                            const std::function<void()>& beforeRename) {
  const fs::path path = EndOfLinks(link);
  if (path.empty()) return Why(ELOOP);
  struct stat there {};
  const bool exists = lstat(path.c_str(), &there) == 0;
  if (exists && !S_ISREG(there.st_mode)) {
    std::error_code error;
    return "it is " + KindOf(fs::symlink_status(path, error)) + ", left alone";
  }
  std::string why;
  const fs::path temporary = WriteTemporary(path.parent_path(), path.filename().string(), bytes, why);
  if (temporary.empty()) return why;
  // A file written again keeps who may read it.
  if (exists) chmod(temporary.c_str(), there.st_mode & 07777);
  if (beforeRename) {
    try {
      beforeRename();
    } catch (...) {
      unlink(temporary.c_str());
      throw;
    }
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    why = Why(errno);
    unlink(temporary.c_str());
  }
  return why;
}

std::string WriteNew(const fs::path& folder, std::string_view stem, std::string_view extension,
                     const std::vector<std::uint8_t>& bytes, fs::path& written) {
  std::string why;
  const fs::path temporary = WriteTemporary(folder, std::string(stem) + std::string(extension), bytes, why);
  if (temporary.empty()) return why;
  // A name already taken is passed over, never replaced.
  for (int n = 1; n < 1000; ++n) {
    const std::string name = std::string(stem) + (n == 1 ? "" : "-" + std::to_string(n)) + std::string(extension);
    const fs::path candidate = folder / name;
    if (PlaceWithoutReplacing(temporary, candidate)) {
      written = candidate;
      return {};
    }
    if (errno != EEXIST) {
      why = Why(errno);
      break;
    }
  }
  if (why.empty()) why = "every name is taken";
  unlink(temporary.c_str());
  return why;
}

fs::path KeepAside(const fs::path& path) {
  const fs::path aside = path.string() + ".bad";
  std::error_code error;
  // Only a bad file kept before is replaced, never something else of that name.
  const fs::file_status asideStatus = fs::symlink_status(aside, error);
  if (fs::exists(asideStatus) && !fs::is_regular_file(asideStatus)) return {};
  if (fs::is_symlink(fs::symlink_status(path, error))) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return {};
    return WriteAtomically(aside, bytes).empty() ? aside : fs::path();
  }
  return rename(path.c_str(), aside.c_str()) == 0 ? aside : fs::path();
}

}  // namespace korvex::desktop
