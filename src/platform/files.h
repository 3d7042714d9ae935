// Files the program makes for the player: created new, never through a link
// or over something already there, and put under their names only whole.
// Nothing here knows what the files hold.
#pragma once

#include <filesystem>
#include <string>

namespace korvex::files {

// Gives the file `from` the name `to` unless `to` is taken (false, errno
// EEXIST): a hard link never replaces a file, and `from` goes once the link
// is made. Where the file system has no hard links, a rename after a look
// serves.
bool PlaceWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Opens a new regular file for writing at `path`, only if nothing is there
// (no file, no link, no pipe): O_CREAT | O_EXCL | O_NOFOLLOW. The descriptor,
// or -1 with errno set.
int CreateNew(const std::filesystem::path& path);

// A name beside `target` that no other process chooses: ".NAME.PID-RANDOM.part".
std::filesystem::path PartNameBeside(const std::filesystem::path& target);

// Writes all of `bytes` to `fd`; false with errno set.
bool WriteAll(int fd, const std::string& bytes);

// Flushes the folder's entries (a name just placed in it) to the disk; an
// empty string or why not.
std::string SyncFolder(const std::filesystem::path& folder);

// The reason for errno `error` in a few words.
std::string Why(int error);

}  // namespace korvex::files
