// The data folder: named by the environment's bytes whatever their encoding, so that the files
// land in the home that the environment names and two homes never share them, and made with every
// missing folder above it so that only the user can open them.
#include "DataFiles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class DataFolderTest : public testing::Test {
protected:
  void SetUp() override {
    char root[] = "/tmp/nelvo-data-folder-XXXXXX";
    ASSERT_NE(mkdtemp(root), nullptr);
    FRoot = root;
  }
  void TearDown() override {
    Restore("HOME", FHome);
    Restore("XDG_DATA_HOME", FDataHome);
    // By the bytes of its names, which Qt's own removal would not find.
    if (!FRoot.empty()) std::filesystem::remove_all(FRoot);
  }
  const std::string& Root() const { return FRoot; }
  static std::string App() { return QCoreApplication::applicationName().toStdString(); }
  static int Mode(const std::string& Path) {
    struct stat st = {};
    return lstat(Path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  }
  static std::string Contents(const std::string& Path) {
    std::string text;
    const int fd = open(Path.c_str(), O_RDONLY);
    if (fd < 0) return "(none)";
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(fd);
    return text;
  }
  static void Set(const char* Name, const std::optional<std::string>& Value) {
    if (Value)
      setenv(Name, Value->c_str(), 1);
    else
      unsetenv(Name);
  }

private:
  static std::optional<std::string> Get(const char* Name) {
    const char* value = std::getenv(Name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* Name, const std::optional<std::string>& Value) { Set(Name, Value); }

  std::string FRoot;
  const std::optional<std::string> FHome = Get("HOME");
  const std::optional<std::string> FDataHome = Get("XDG_DATA_HOME");
};

// Two homes that differ only in bytes that are not UTF-8, and a data home named so: each gets a
// folder of its own, inside it, and keeps its own file there.
TEST_F(DataFolderTest, IsNamedByTheEnvironmentsBytes) {
  const std::string root = Root();
  const struct {
    std::optional<std::string> Home, DataHome;
    std::string Folder;
  } cases[] = {
      {root + "/caf\xc3\xa9\xff\xfe/home", std::nullopt, root + "/caf\xc3\xa9\xff\xfe/home/.local/share/" + App()},
      {root + "/caf\xc3\xa9\xff\xfd/home/", std::nullopt, root + "/caf\xc3\xa9\xff\xfd/home/.local/share/" + App()},
      {root + "/home", root + "/data\x80", root + "/data\x80/" + App()},
      // A data home that is not absolute does not count.
      {root + "/home\xfe", std::string("data"), root + "/home\xfe/.local/share/" + App()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Folder);
    Set("HOME", c.Home);
    Set("XDG_DATA_HOME", c.DataHome);
    EXPECT_EQ(TDataFile::Folder(), c.Folder);
    TDataFile("kept.txt").Write(c.Folder);
  }
  for (const auto& c : cases) EXPECT_EQ(Contents(c.Folder + "/kept.txt"), c.Folder);
}

// Every folder the program makes, up to the data folder, only the user can open; the home it
// found stays as it was.
TEST_F(DataFolderTest, IsMadeForTheUserAlone) {
  const std::string home = Root() + "/home";
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(chmod(home.c_str(), 0755), 0);
  Set("HOME", home);
  Set("XDG_DATA_HOME", std::nullopt);
  const mode_t mask = umask(022);
  TDataFile("kept.txt").Write("text");
  umask(mask);
  EXPECT_EQ(Mode(home), 0755);
  for (const std::string& folder : {std::string("/.local"), std::string("/.local/share"), "/.local/share/" + App()})
    EXPECT_EQ(Mode(home + folder), 0700) << folder;
}
}  // namespace
