// Where the desktop program keeps its files, and how it writes them: whole
// or not at all (a temporary file, then a rename), never over a file it
// must not replace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::desktop {

// An environment variable's value; empty when unset.
std::string Environment(const char* name);

// $XDG_CONFIG_HOME/korvex, or ~/.config/korvex when that is unset or not an
// absolute path; empty when there is no home either.
std::filesystem::path ConfigFolder();
// $XDG_DATA_HOME/korvex, or ~/.local/share/korvex; empty without a home.
std::filesystem::path DataFolder();

// A path as a player reads it: the home folder as "~".
std::string Shown(const std::filesystem::path& path);

// What stands at a path that is no regular file, as a player reads it: "a
// folder", "a FIFO", "a device", "a socket".
std::string KindOf(const std::filesystem::file_status& status);

// Writes `bytes` to `path` through a temporary file beside it: the file is
// either what it was or all of `bytes`. Where `path` is a symbolic link (a
// settings file kept in a dotfiles folder), the file it names is written, the
// same way beside it, and the link stays; a folder, a FIFO or a device there
// is left alone. `beforeRename` runs between the write and the rename (an
// interrupted write, for the tests). Returns an empty string, or why it
// failed in a few words.
std::string WriteAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                            const std::function<void()>& beforeRename = {});

// The same for a new file that must not replace one already there: the first
// free name of `stem` + `extension`, `stem`-2 + `extension`, ... in `folder`.
// Sets `written` to the name taken.
std::string WriteNew(const std::filesystem::path& folder, std::string_view stem, std::string_view extension,
                     const std::vector<std::uint8_t>& bytes, std::filesystem::path& written);

// Moves a damaged file aside as `path`.bad, in place of one kept before, so
// it is no longer used and its latest text is kept; a symbolic link stays
// where it is and a copy of the file it names is kept instead. Returns the
// new name, empty on failure.
std::filesystem::path KeepAside(const std::filesystem::path& path);

// The folder, made if need be; empty string or why not.
std::string MakeFolder(const std::filesystem::path& folder);

}  // namespace korvex::desktop
