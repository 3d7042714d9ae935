// Follows the sound file SDL's disk audio driver writes and keeps the whole
// of it in a second file, as one stream: the program lets the sound card go
// after a while of silence and opens it again for the next sound, and every
// opening starts the driver's file afresh. The time the card was let go is
// silence in the stream, as long as it lasted on the clock.
//
// Usage: korvex-sound-follower DRIVER-FILE STREAM-FILE RATE PID
//   Mono 32-bit float samples at RATE a second. Runs until process PID has
//   ended and what it wrote is copied.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSampleBytes = 4;
constexpr auto kLook = std::chrono::milliseconds(2);

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s DRIVER-FILE STREAM-FILE RATE PID\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1];
  const double rate = std::atof(argv[3]);
  const pid_t pid = static_cast<pid_t>(std::atol(argv[4]));
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || rate <= 0) {
    std::perror(argv[2]);
    return 1;
  }
  int in = -1;
  ino_t inode = 0;
  off_t copied = 0;      // bytes of the driver's present file in the stream
  double lastGrew = -1;  // when the stream last took sound from the driver
  std::vector<char> buffer(1 << 16);
  for (bool last = false;;) {
    // Looked at before copying, so that the last copy is after the end.
    const bool ended = kill(pid, 0) != 0 && errno == ESRCH;
    struct stat named{};
    bool fresh = false;  // the driver's file began again
    if (stat(source.c_str(), &named) == 0 && (in < 0 || named.st_ino != inode)) {
      if (in >= 0) close(in);
      in = open(source.c_str(), O_RDONLY);
      inode = named.st_ino;
      fresh = true;
    }
    struct stat now{};
    if (in >= 0 && fstat(in, &now) == 0) {
      if (fresh || now.st_size < copied) {
        // The sound card was opened again: silence from the end of the last
        // sound to the start of the new file's.
        const double started = Now() - static_cast<double>(now.st_size / kSampleBytes) / rate;
        if (lastGrew >= 0 && started > lastGrew) {
          const std::vector<char> silence(static_cast<std::size_t>((started - lastGrew) * rate) * kSampleBytes, 0);
          if (!WriteAll(out, silence.data(), silence.size())) return 1;
        }
        copied = 0;
      }
      // Whole samples only; the rest comes with the next look.
      const off_t whole = now.st_size - now.st_size % kSampleBytes;
      while (copied < whole) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(whole - copied, static_cast<off_t>(buffer.size())));
        const ssize_t n = pread(in, buffer.data(), want, copied);
        if (n <= 0) break;
        if (!WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) return 1;
        copied += n;
        lastGrew = Now();
      }
    }
    if (last) break;
    last = ended;
    std::this_thread::sleep_for(kLook);
  }
  close(out);
  return 0;
}
