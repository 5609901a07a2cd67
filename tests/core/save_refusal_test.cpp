// SPDX-License-Identifier: GPL-3.0-or-later
// What a save refuses to replace: anything but a regular file the user may write, and a file
// reached through a link that another user planted in a shared folder.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "report/export.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

class SaveRefusal : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  static std::string FailureOf(const fs::path& path) {
    try {
      SaveFileAtomically(path.string(), "%PDF-1.7 new report");
    } catch (const ExportError& e) {
      return e.what();
    }
    return "no failure";
  }
  // Saving through a link and directly is refused, naming what was asked for, and the node
  // itself is left as it was.
  void ExpectRefused(const fs::path& node, fs::file_type type, const std::string& kind) {
    SCOPED_TRACE(node.string());
    const fs::path link = folder_ / (node.filename().string() + ".pdf");
    fs::create_symlink(node, link);
    for (const fs::path& target : {link, node}) {
      const std::string message = FailureOf(target);
      EXPECT_NE(message.find("\"" + target.string() + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(kind), std::string::npos) << message;
      EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    }
    EXPECT_EQ(fs::symlink_status(node).type(), type);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    fs::remove(link);
  }

  testsupport::TempDir dir_;
  const fs::path folder_ = dir_.path();
};

TEST_F(SaveRefusal, DevicesPipesSocketsAndFoldersAreNeverReplaced) {
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0)
      << std::error_code(errno, std::generic_category()).message();
  ExpectRefused(fifo, fs::file_type::fifo, "a pipe");

  const fs::path socketPath = folder_ / "socket";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0)
      << std::error_code(errno, std::generic_category()).message();
  ExpectRefused(socketPath, fs::file_type::socket, "a socket");
  ::close(sock);

  const fs::path folder = folder_ / "reports";
  fs::create_directories(folder);
  ExpectRefused(folder, fs::file_type::directory, "a folder");

  // A private copy of /dev/full: replacing it is what would have happened to the real one.
  const fs::path device = folder_ / "full";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "no right to make a device node: "
                 << std::error_code(errno, std::generic_category()).message();
  }
  ExpectRefused(device, fs::file_type::character, "a character device");
}

// A file nobody may write is kept, by a direct save and through a link (for the
// administrator too, whom the system would let write it).
TEST_F(SaveRefusal, ReadOnlyFilesAreKept) {
  const fs::path kept = folder_ / "signed.pdf";
  std::ofstream(kept) << "signed report";
  fs::permissions(kept, fs::perms::owner_read);
  const fs::path link = folder_ / "link.pdf";
  fs::create_symlink(kept, link);
  for (const fs::path& target : {kept, link}) {
    const std::string message = FailureOf(target);
    EXPECT_NE(message.find("\"" + target.string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
  }
  EXPECT_EQ(Read(kept), "signed report");
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read);
}

// An ordinary user may not replace another user's file that only the owner may write, even
// in a folder where everyone may create files (the rename alone would allow it).
TEST_F(SaveRefusal, AnotherUsersFileIsKeptForAnOrdinaryUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to act as another user";
  fs::permissions(folder_, fs::perms::all);
  const fs::path theirs = folder_ / "theirs.pdf";
  std::ofstream(theirs) << "root's report";
  fs::permissions(theirs, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(2);
    const std::string message = FailureOf(theirs);
    ::_exit(message.find("read-only") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become another user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read(theirs), "root's report");
}

// In a sticky folder that everyone may write, a link is followed only when it belongs to the
// user or to the folder's owner; elsewhere any link is followed.
TEST_F(SaveRefusal, LinksInSharedFoldersFollowTheKernelsRule) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to give a link to another user";
  const uid_t me = ::geteuid();
  struct Case {
    const char* name;
    fs::perms folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  };
  const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
  const fs::perms groupOnly = fs::perms::owner_all | fs::perms::group_all | fs::perms::sticky_bit;
  const Case cases[] = {
      {"planted by another user", shared, me, kOtherUser, false},
      {"the user's own", shared, kOtherUser, me, true},
      {"the folder owner's", shared, kOtherUser, kOtherUser, true},
      {"sticky, not world-writable", groupOnly, me, kOtherUser, true},
      {"world-writable, not sticky", fs::perms::all, me, kOtherUser, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path elsewhere = folder_ / ("private" + std::to_string(index));
    fs::create_directories(elsewhere);
    const fs::path real = elsewhere / "weekly.pdf";
    std::ofstream(real) << "old";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path folder = folder_ / ("shared" + std::to_string(index++));
    fs::create_directories(folder);
    const fs::path link = folder / "weekly.pdf";
    fs::create_symlink(real, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
    fs::permissions(folder, c.folderMode);

    const std::string message = FailureOf(link);
    if (c.followed) {
      EXPECT_EQ(message, "no failure");
      EXPECT_EQ(Read(real), "%PDF-1.7 new report");
      EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    } else {
      EXPECT_NE(message.find("\"" + link.string() + "\""), std::string::npos) << message;
      EXPECT_NE(message.find("another user"), std::string::npos) << message;
      EXPECT_EQ(Read(real), "old");
    }
  }

  // A chain of links: the planted one further along is refused too, and named.
  const fs::path real = folder_ / "private0" / "weekly.pdf";
  const fs::path front = folder_ / "front.pdf";
  fs::create_symlink(folder_ / "shared0" / "weekly.pdf", front);
  const std::string message = FailureOf(front);
  EXPECT_NE(message.find("another user"), std::string::npos) << message;
  EXPECT_NE(message.find("shared0"), std::string::npos) << message;
  EXPECT_EQ(Read(real), "old");
}

}  // namespace
}  // namespace valdix
#endif
