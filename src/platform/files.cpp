/*
 * Makes a file in steps: a temporary name beside the target, an exclusive create, a full write,
 * then a link to the final name and a folder flush. Failures are reported through errno, except in
 * SyncFolder, which returns text. Closing the written descriptor is left to the caller.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace korvex::files {

namespace fs = std::filesystem;

bool PlaceWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  // Only these errors, meaning links are unsupported, reach the fallback; EEXIST and others return
  // at once.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  std::error_code error;
  // The link itself is examined, so even a dangling one counts as taken.
  if (fs::exists(fs::symlink_status(to, error))) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

int CreateNew(const fs::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

fs::path PartNameBeside(const fs::path& target) {
  std::random_device device;
  const unsigned random = std::uniform_int_distribution<unsigned>(0, 0xffffff)(device);
  char tail[16];
  std::snprintf(tail, sizeof tail, "%06x", random);
  // Staying in the target's folder normally keeps both names on one file system, as link and
  // rename require.
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(getpid()) + "-" + tail + ".part");
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero return sets no errno, so one is supplied.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string SyncFolder(const fs::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Why(errno);
  std::string why;
  // Folders that cannot be synced are not counted as failures.
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) why = Why(errno);
  close(fd);
  return why;
}

std::string Why(int error) { return std::strerror(error); }

}  // namespace korvex::files
