// The kept settings: read back as written, bad keys named and the bad file
// kept aside, a write that is cut off leaves the old file whole.
#include "desktop/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "desktop/files.h"
#include "desktop/options.h"
#include "temp_folder.h"

namespace korvex::desktop {
namespace {

using Settings = TempFolder;

TEST_F(Settings, ReadBackAsWritten) {
  WindowSettings changed;
  changed.width = 1024, changed.height = 700, changed.fullscreen = true, changed.volume = 0;
  changed.muted = true, changed.scale = ScaleMode::Crt, changed.pauseOnFocusLoss = false;
  WindowSettings integer;
  integer.scale = ScaleMode::Integer;
  for (const WindowSettings& settings : {WindowSettings{}, changed, integer}) {
    const SettingsText read = ReadSettingsText(SettingsToText(settings));
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_EQ(read.settings, settings);
    // Through the file too.
    const auto file = root / "korvex" / "settings.toml";
    EXPECT_EQ(SaveSettings(file, settings), "");
    const LoadedSettings loaded = LoadSettings(file);
    EXPECT_EQ(loaded.warning, "");
    EXPECT_EQ(loaded.settings, settings);
  }
}

TEST_F(Settings, UsesTheGoodKeysAndNamesTheBadOnes) {
  struct Case {
    std::string text;
    std::string named;  // in the problem
  };
  const Case cases[] = {
      {"volume = 101\n", "volume"},
      {"volume = -3\n", "volume"},
      {"volume = 50.0\n", "volume"},
      {"volume = nan\n", "volume"},
      {"volume = \"loud\"\n", "volume"},
      {"width = 99999999999999\n", "width"},
      {"height = 10\n", "height"},
      {"fullscreen = 1\n", "fullscreen"},
      {"mute = \"yes\"\n", "mute"},
      {"scale = \"blurry\"\n", "scale"},
      {"scale = 3\n", "scale"},
      {"pause_on_focus_loss = []\n", "pause_on_focus_loss"},
      {"colour = \"green\"\n", "colour"},
      {"[window]\nwidth = 800\n", "window"},
      {"volume = 50\nvolume = 60\n", "line 2"},
      {"volume = \n", "line 1"},
      {std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), "line 1"},
      // Characters beyond ASCII where the parser looks for blanks.
      {"volume \xef\xb3\xbf= 50\n", "line 1"},
      {"volume =\xe2\xb4\x80 50\n", "line 1"},
      {"scale = \"cr\xc3\xa9\"\n", "scale"},
  };
  for (const Case& c : cases) {
    const SettingsText read = ReadSettingsText(c.text + "mute = true\n");
    ASSERT_FALSE(read.problems.empty()) << c.text;
    EXPECT_NE(read.problems.front().find(c.named), std::string::npos) << read.problems.front();
    EXPECT_EQ(read.settings.volume, kFullVolume) << c.text;
    EXPECT_EQ(read.settings.scale, ScaleMode::Sharp) << c.text;
  }
  // A comment may say anything.
  EXPECT_TRUE(ReadSettingsText("# Lautst\xc3\xa4rke \xe2\xb4\x80\nvolume = 50\n").problems.empty());
  // The good key beside a bad one is used.
  const SettingsText mixed = ReadSettingsText("volume = 500\nmute = true\nscale = \"crt\"\n");
  EXPECT_EQ(mixed.problems.size(), 1u);
  EXPECT_TRUE(mixed.settings.muted);
  EXPECT_EQ(mixed.settings.scale, ScaleMode::Crt);
}

TEST_F(Settings, KeysButtonsAndTheLastAnswersAreKept) {
  WindowSettings chosen;
  chosen.keys = {{"swing", {"Left Ctrl"}}, {"pitch", {"F5", "P"}}};
  chosen.buttons = {{"swing", {"rightshoulder"}}};
  chosen.answers = {{"game_speed", "12"}, {"home", "Mudville Nine"}};
  const SettingsText read = ReadSettingsText(SettingsToText(chosen));
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  EXPECT_EQ(read.settings, chosen);
  // As a player writes them.
  const SettingsText typed = ReadSettingsText(
      "volume = 40\n[keys]\nswing = \"F\"\n[controller]\npitch = [\"x\", \"leftshoulder\"]\n"
      "[answers]\nvisitors = \"Sox\"\n");
  EXPECT_TRUE(typed.problems.empty()) << typed.problems.front();
  EXPECT_EQ(typed.settings.volume, 40);
  EXPECT_EQ(typed.settings.keys.at("swing"), std::vector<std::string>{"F"});
  EXPECT_EQ(typed.settings.buttons.at("pitch"), (std::vector<std::string>{"x", "leftshoulder"}));
  EXPECT_EQ(typed.settings.answers.at("visitors"), "Sox");

  // What is wrong in them is named like any other bad key.
  struct Case {
    std::string text, named;
  };
  const Case cases[] = {
      {"keys = \"space\"\n", "keys: wants a table"},
      {"[keys]\nswing = 3\n", "keys.swing: wants a name"},
      {"[keys]\nswing = []\n", "keys.swing: wants a name"},
      {"[controller]\npitch = [\"x\", 2]\n", "controller.pitch: wants a name"},
      {"[keys]\njump = \"j\"\n", "unknown key \"keys.jump\""},
      {"[answers]\nhome = 5\n", "answers.home: wants a line of text"},
      {"[answers]\nhome = \"" + std::string(81, 'x') + "\"\n", "answers.home"},
      {"[answers]\nhome = \"tab\\there\"\n", "answers.home"},
  };
  for (const Case& c : cases) {
    const SettingsText bad = ReadSettingsText(c.text);
    ASSERT_EQ(bad.problems.size(), 1u) << c.text;
    EXPECT_NE(bad.problems.front().find(c.named), std::string::npos) << bad.problems.front();
  }

  // The answers given during a run are kept; the keys stay as the file has them.
  WindowSettings atStart = chosen, now = chosen;
  now.answers["game_speed"] = "7";
  const WindowSettings kept = ToKeep(chosen, atStart, now);
  EXPECT_EQ(kept.answers.at("game_speed"), "7");
  EXPECT_EQ(kept.keys, chosen.keys);
}

TEST_F(Settings, ADamagedFileIsKeptAsideAndNamedInOneLine) {
  const auto file = root / "settings.toml";
  const std::string first = "volume = 500\nscale = \"crt\"\n";
  Write(file, first);
  LoadedSettings loaded = LoadSettings(file);
  EXPECT_EQ(loaded.settings.scale, ScaleMode::Crt);
  EXPECT_EQ(loaded.settings.volume, kFullVolume);
  EXPECT_NE(loaded.warning.find(file.string()), std::string::npos) << loaded.warning;
  EXPECT_NE(loaded.warning.find("volume"), std::string::npos) << loaded.warning;
  EXPECT_NE(loaded.warning.find("settings.toml.bad"), std::string::npos) << loaded.warning;
  EXPECT_EQ(loaded.warning.find('\n'), std::string::npos);
  EXPECT_EQ(Read(root / "settings.toml.bad"), first);
  EXPECT_FALSE(std::filesystem::exists(file));

  // Damaged again at every start: one copy is kept, the latest, and the line
  // names it each time.
  for (int start = 1; start <= 6; ++start) {
    const std::string text = "garbage = = " + std::to_string(start);
    Write(file, text);
    loaded = LoadSettings(file);
    EXPECT_NE(loaded.warning.find("line 1"), std::string::npos) << loaded.warning;
    EXPECT_NE(loaded.warning.find("kept as settings.toml.bad,"), std::string::npos) << loaded.warning;
    EXPECT_EQ(Read(root / "settings.toml.bad"), text);
    EXPECT_EQ(loaded.settings, WindowSettings{});
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.toml.bad"});
  // Something else of that name is not replaced: the bad file stays where it is.
  std::filesystem::remove(root / "settings.toml.bad");
  std::filesystem::create_directory(root / "settings.toml.bad");
  Write(file, first);
  loaded = LoadSettings(file);
  EXPECT_NE(loaded.warning.find("the defaults used for it"), std::string::npos) << loaded.warning;
  EXPECT_EQ(Read(file), first);
}

// A settings file a player keeps in a folder of their own, linked from the
// game's folder: saving writes the file the link names, beside it, and the
// link stays a link; a bad file behind a link is copied aside, the link and
// the file left as they are until the next save.
TEST_F(Settings, ALinkedSettingsFileIsWrittenWhereTheLinkPoints) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "dotfiles" / "korvex");
  fs::create_directories(root / "config");
  const auto mine = root / "dotfiles" / "korvex" / "settings.toml";
  struct Case {
    const char* what;
    std::vector<std::pair<fs::path, fs::path>> links;  // link, what it names
  };
  const Case cases[] = {
      {"absolute", {{root / "config" / "settings.toml", mine}}},
      {"relative", {{root / "config" / "settings.toml", "../dotfiles/korvex/settings.toml"}}},
      {"two links", {{root / "config" / "settings.toml", root / "dotfiles" / "current"},
                     {root / "dotfiles" / "current", "korvex/settings.toml"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [link, target] : c.links) {
      fs::remove(link);
      fs::create_symlink(target, link);
    }
    const auto file = c.links.front().first;
    fs::remove(mine);  // a link to nothing yet: the file is made there
    WindowSettings settings;
    settings.volume = 30;
    ASSERT_EQ(SaveSettings(file, settings), "");
    fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write);
    settings.scale = ScaleMode::Crt;
    ASSERT_EQ(SaveSettings(file, settings), "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(Read(mine), SettingsToText(settings));
    EXPECT_EQ(fs::status(mine).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "the player's file keeps who may read it";
    EXPECT_EQ(LoadSettings(file).settings, settings);
    // No temporary file is left in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "config"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "dotfiles" / "korvex"), fs::directory_iterator()), 1);
  }
  const auto file = root / "config" / "settings.toml";
  Write(mine, "volume = 500\n");
  const LoadedSettings loaded = LoadSettings(file);
  EXPECT_NE(loaded.warning.find("kept as settings.toml.bad"), std::string::npos) << loaded.warning;
  EXPECT_TRUE(loaded.keep);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
  EXPECT_EQ(Read(root / "config" / "settings.toml.bad"), "volume = 500\n");
  EXPECT_EQ(Read(mine), "volume = 500\n");
}

// A FIFO or a device where the settings file should be: one line names it,
// nothing waits on it, and it is never read, replaced or written to.
TEST_F(Settings, AFifoOrADeviceThereIsNamedAndLeftAlone) {
  namespace fs = std::filesystem;
  const auto fifo = root / "fifo.toml";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/null", root / "device.toml");
  struct Case {
    fs::path file;
    const char* kind;
  };
  for (const Case& c : {Case{fifo, "a FIFO"}, Case{root / "device.toml", "a device"}}) {
    const LoadedSettings loaded = LoadSettings(c.file);
    EXPECT_NE(loaded.warning.find(c.file.string() + " is " + c.kind), std::string::npos) << loaded.warning;
    EXPECT_NE(loaded.warning.find("left alone"), std::string::npos) << loaded.warning;
    EXPECT_EQ(loaded.warning.find('\n'), std::string::npos);
    EXPECT_FALSE(loaded.keep);
    EXPECT_EQ(loaded.settings, WindowSettings{});
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root / "device.toml")));
  // Should the game save there all the same, the FIFO stays.
  const std::string warning = SaveSettings(fifo, WindowSettings{});
  EXPECT_NE(warning.find("a FIFO, left alone"), std::string::npos) << warning;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"device.toml", "fifo.toml"}));
}

// A byte order mark before the first key, as some editors write it, is read
// past; thousands of keys the game does not know cost one short line naming
// the first few and the count.
TEST_F(Settings, AByteOrderMarkIsSkippedAndManyUnknownKeysAreCounted) {
  const SettingsText marked = ReadSettingsText("\xEF\xBB\xBFvolume = 50\nscale = \"crt\"\n");
  EXPECT_TRUE(marked.problems.empty()) << marked.problems.front();
  EXPECT_EQ(marked.settings.volume, 50);
  EXPECT_EQ(marked.settings.scale, ScaleMode::Crt);
  EXPECT_FALSE(ReadSettingsText("volume = 50\n\xEF\xBB\xBFmute = true\n").problems.empty())
      << "a mark elsewhere is no mark";

  std::string many = "volume = 40\n";
  for (int i = 2999; i >= 0; --i) many += "zz" + std::to_string(i) + " = 1\n";  // not in the order of their names
  const auto file = root / "settings.toml";
  Write(file, many);
  const LoadedSettings loaded = LoadSettings(file);
  EXPECT_EQ(loaded.settings.volume, 40);
  EXPECT_NE(loaded.warning.find("3000 unknown keys: \"zz2999\", \"zz2998\", \"zz2997\", ..."), std::string::npos)
      << loaded.warning;
  EXPECT_LT(loaded.warning.size(), 200u) << loaded.warning;
  EXPECT_EQ(ReadSettingsText("a = 1\nb = 2\n").problems, std::vector<std::string>{"2 unknown keys: \"a\", \"b\""});
}

TEST_F(Settings, UnreadableOrOutlandishFilesCostOneLineEach) {
  // A folder where the file should be, a huge file, a file of binary noise.
  std::filesystem::create_directory(root / "folder.toml");
  Write(root / "huge.toml", std::string(1 << 20, '#'));
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>(i * 131 % 256);
  Write(root / "noise.toml", noise);
  for (const char* name : {"folder.toml", "huge.toml", "noise.toml"}) {
    const LoadedSettings loaded = LoadSettings(root / name);
    EXPECT_NE(loaded.warning, "") << name;
    EXPECT_EQ(loaded.warning.find('\n'), std::string::npos) << loaded.warning;
    EXPECT_LT(loaded.warning.size(), 300u) << loaded.warning;
    EXPECT_EQ(loaded.settings, WindowSettings{}) << name;
  }
  // No file at all: the defaults, without a word.
  EXPECT_EQ(LoadSettings(root / "none.toml").warning, "");
}

TEST_F(Settings, ASettingsFolderThatIsAFileCostsOneLine) {
  Write(root / "korvex", "not a folder");
  const std::string warning = SaveSettings(root / "korvex" / "settings.toml", WindowSettings{});
  EXPECT_NE(warning.find("not a folder"), std::string::npos) << warning;
  EXPECT_EQ(Read(root / "korvex"), "not a folder");
}

TEST_F(Settings, AWriteCutOffBeforeTheRenameLeavesTheOldFileWhole) {
  const auto file = root / "settings.toml";
  WindowSettings before;
  before.volume = 40;
  ASSERT_EQ(SaveSettings(file, before), "");
  const std::string old = Read(file);
  const std::string next = SettingsToText(WindowSettings{});
  // The process dies between writing the new file and renaming it.
  EXPECT_THROW(WriteAtomically(file, std::vector<std::uint8_t>(next.begin(), next.end()),
                               [] { throw std::runtime_error("killed"); }),
               std::runtime_error);
  EXPECT_EQ(Read(file), old);
  EXPECT_EQ(LoadSettings(file).settings.volume, 40);
  EXPECT_EQ(Names(), std::vector<std::string>{"settings.toml"});
  // Uninterrupted, the new text replaces the old whole.
  EXPECT_EQ(WriteAtomically(file, std::vector<std::uint8_t>(next.begin(), next.end())), "");
  EXPECT_EQ(Read(file), next);
  // A folder that cannot be written: a reason, and nothing lost.
  std::filesystem::permissions(root, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (access(root.c_str(), W_OK) != 0) {  // root may write anywhere
    EXPECT_NE(WriteAtomically(file, {'x'}), "");
    EXPECT_EQ(Read(file), next);
  }
}

TEST_F(Settings, LiveUnderTheConfigFolder) {
  SetEnv("HOME", root.string());
  SetEnv("XDG_CONFIG_HOME", (root / "config").string());
  EXPECT_EQ(SettingsFile(), root / "config" / "korvex" / "settings.toml");
  // Unset or not an absolute path: ~/.config.
  for (const char* unusable : {"", "relative/config"}) {
    SetEnv("XDG_CONFIG_HOME", unusable);
    EXPECT_EQ(SettingsFile(), root / ".config" / "korvex" / "settings.toml");
  }
  EXPECT_EQ(Shown(root / ".config" / "korvex"), "~/.config/korvex");
}

}  // namespace
}  // namespace korvex::desktop
