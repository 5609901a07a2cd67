// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "base/string_table.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace valdix {
namespace {

namespace fs = std::filesystem;
using Native = fs::path::string_type;

// A temporary is named after its file, as in "a.txt.~valdix-0123456789ab.tmp".
// ReplaceFileAtomically builds the name and IsTemporaryNameFor recognises it from the same
// constants; a marker dropped here leaves its old files lying about for good.
constexpr std::string_view kMarker = ".~valdix-";
constexpr std::string_view kOldMarker = ".~";  // what earlier versions left behind
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kHexDigits = 12;
constexpr int kMaxLinks = 40;
// A younger temporary may belong to a save still running in another process, so it is left alone.
constexpr auto kStaleAfter = std::chrono::minutes(1);

// Widens character by character where paths use wide characters, which is right for ASCII only.
Native ToNative(std::string_view ascii) { return Native(ascii.begin(), ascii.end()); }

// Uses the low 48 of the 64 random bits, lowest digit first: a value of 0x1a2b gives "b2a1" and
// eight zeros.
std::string RandomHex() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  std::string out;
  for (std::size_t i = 0; i < kHexDigits; ++i) {
    out += kDigits[value & 0xFu];
    value >>= 4;
  }
  return out;
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Clearing up is best effort and must not stop a save: an error in listing ends the loop, and a
// file whose time cannot be read or that cannot be removed is passed over.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& fileName) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (!IsTemporaryNameFor(name, fileName)) continue;
    std::error_code timeError;
    const auto written = fs::last_write_time(it->path(), timeError);
    // An age of 59 seconds keeps the file and 60 removes it. A time in the future gives a negative
    // age and keeps it too.
    if (timeError || now - written < kStaleAfter) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// The platform seam: creating, writing, syncing and renaming the temporary file.
#ifdef _WIN32
using Handle = int;

Handle CreateExclusive(const fs::path& path, int& error) {
  // _O_EXCL makes an existing name fail instead of being overwritten, and _O_BINARY keeps line
  // feeds from being expanded.
  const Handle fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                           _S_IREAD | _S_IWRITE);
  error = fd < 0 ? errno : 0;
  return fd;
}

void KeepPermissions(Handle, const fs::path&) {
  // The new file inherits the folder's access rules, as a file saved there by hand does.
}

bool WriteAll(Handle fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // _write takes an unsigned count but returns an int, so a chunk is held to 1 GiB to keep the
    // result positive.
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
    const int written = _write(fd, bytes.data(), chunk);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Closes the file even when the sync failed, so the caller must not close it again.
bool SyncAndClose(Handle fd) {
  const bool synced = _commit(fd) == 0;
  return _close(fd) == 0 && synced;
}

void CloseQuietly(Handle fd) { _close(fd); }

std::string RenameOver(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return std::system_category().message(static_cast<int>(GetLastError()));
}

void SyncFolder(const fs::path&) {}  // MOVEFILE_WRITE_THROUGH already waits for the rename

// Windows has no sticky folders: a link is followed wherever it sits.
std::string RefusalToFollow(const fs::path&) { return {}; }

// A read-only file stays as it is, as the Explorer would keep it.
bool MayWrite(const fs::path& existing) {
  std::error_code ec;
  return (fs::status(existing, ec).permissions() & fs::perms::owner_write) != fs::perms::none;
}
#else
using Handle = int;

Handle CreateExclusive(const fs::path& path, int& error) {
  // O_EXCL reports a taken name as EEXIST, on which the caller draws another.
  const Handle fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  error = fd < 0 ? errno : 0;
  return fd;
}

// The replacement gets the mode of the file it replaces (the umask applies only to new files).
void KeepPermissions(Handle fd, const fs::path& existing) {
  struct stat info {};
  // For a new file stat fails and the mode from creation stands. The mask copies the permission
  // bits alone, without set-user-ID and the like.
  if (::stat(existing.c_str(), &info) == 0) ::fchmod(fd, info.st_mode & 0777);
}

bool WriteAll(Handle fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // An interrupted call wrote nothing and is repeated; a partial write goes on with the
    // remaining bytes.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SyncAndClose(Handle fd) {
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

void CloseQuietly(Handle fd) { ::close(fd); }

std::string RenameOver(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  return ErrnoText(errno);
}

// Makes the rename itself durable. A file system that cannot sync a folder has nothing
// more to give, so a failure here is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The rule the kernel applies to links in a shared folder (protected_symlinks): a link in a
// sticky folder that everyone may write is followed only when it belongs to the user or to
// the folder's owner. Following links here ourselves must not bypass it, or another user
// could plant a link that makes the save overwrite a file of the user's elsewhere.
std::string RefusalToFollow(const fs::path& link) {
  fs::path folder = link.parent_path();
  if (folder.empty()) folder = ".";
  struct stat folderInfo {};
  struct stat linkInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0 || ::lstat(link.c_str(), &linkInfo) != 0) {
    return ErrnoText(errno);
  }
  const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
  if (!shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid) return {};
  return Translated("valdix-save-foreign-link",
                    "the link belongs to another user of a shared folder and is not followed");
}

// As the system allows it, except that a file nobody may write (no write permission at all)
// is kept for the administrator too, whom access() would let through.
bool MayWrite(const fs::path& existing) {
  struct stat info {};
  if (::stat(existing.c_str(), &info) != 0) return false;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return ::access(existing.c_str(), W_OK) == 0;
}
#endif

std::string Quoted(const fs::path& path) {
  const std::u8string text = path.u8string();
  return "\"" + std::string(text.begin(), text.end()) + "\"";
}

// The file a write to path ends up in: symbolic links followed, also a dangling one (whose
// target the save then creates).
fs::path ResolveLinks(fs::path path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    if (const std::string refusal = RefusalToFollow(path); !refusal.empty()) {
      throw AtomicWriteError(i == 0 ? refusal : Quoted(path) + ": " + refusal);
    }
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) throw AtomicWriteError(ec.message());
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  throw AtomicWriteError(std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
}

// Only a regular file is replaced: a rename over a device, a pipe or a socket would destroy
// the node itself (a link to /dev/full would become a plain file), and a folder is no file.
// An existing file the user may not write is kept, as it would be by a plain write.
void CheckReplaceable(const fs::path& real, const fs::path& target) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(real, ec);
  if (status.type() == fs::file_type::not_found) return;
  if (status.type() == fs::file_type::none) throw AtomicWriteError(ec.message());
  const std::string subject =
      real == target
          ? Translated("valdix-save-it", "it")
          : Translated("valdix-save-link-target", "%1 (where the link leads)", {Quoted(real)});
  std::string kind;
  switch (status.type()) {
    case fs::file_type::regular:
      break;
    case fs::file_type::directory:
      kind = Translated("valdix-save-folder", "a folder");
      break;
    case fs::file_type::character:
      kind = Translated("valdix-save-character-device", "a character device");
      break;
    case fs::file_type::block:
      kind = Translated("valdix-save-block-device", "a block device");
      break;
    case fs::file_type::fifo:
      kind = Translated("valdix-save-pipe", "a pipe (FIFO)");
      break;
    case fs::file_type::socket:
      kind = Translated("valdix-save-socket", "a socket");
      break;
    default:
      kind = Translated("valdix-save-other-kind", "of a kind that is not a file");
      break;
  }
  if (!kind.empty()) {
    throw AtomicWriteError(Translated("valdix-save-not-regular",
                                      "%1 is %2, not a regular file; it is left as it is",
                                      {subject, kind}));
  }
  if (!MayWrite(real)) {
    throw AtomicWriteError(Translated("valdix-save-read-only",
                                      "%1 is a read-only file; it is left as it is", {subject}));
  }
}

}  // namespace

bool IsTemporaryNameFor(const fs::path& name, const fs::path& fileName) {
  const Native& text = name.native();
  const Native& base = fileName.native();
  if (base.empty() || text.size() <= base.size() || text.compare(0, base.size(), base) != 0) {
    return false;
  }
  Native rest = text.substr(base.size());
  for (const std::string_view marker : {kMarker, kOldMarker}) {
    const Native prefix = ToNative(marker);
    if (rest.size() != prefix.size() + kHexDigits + kEnd.size()) continue;
    if (rest.compare(0, prefix.size(), prefix) != 0) continue;
    if (rest.compare(rest.size() - kEnd.size(), kEnd.size(), ToNative(kEnd)) != 0) continue;
    bool hex = true;
    for (std::size_t i = prefix.size(); i < prefix.size() + kHexDigits; ++i) {
      const auto c = rest[i];
      hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    }
    if (hex) return true;
  }
  return false;
}

void ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
  const fs::path real = ResolveLinks(target);
  fs::path folder = real.parent_path();
  if (folder.empty()) folder = ".";
  const fs::path fileName = real.filename();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    throw AtomicWriteError(Translated("valdix-save-no-folder", "the folder does not exist"));
  }
  if (fileName.empty()) throw AtomicWriteError(Translated("valdix-save-no-name", "no file name"));
  CheckReplaceable(real, target);
  RemoveStaleTemporaries(folder, fileName);

  // Beside the file, so that the rename stays within one file system.
  fs::path temp;
  Handle fd = -1;
  int error = 0;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp =
        folder / (fileName.native() + ToNative(kMarker) + ToNative(RandomHex()) + ToNative(kEnd));
    fd = CreateExclusive(temp, error);
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) {
    throw AtomicWriteError(Translated("valdix-save-cannot-create",
                                      "cannot create a file in its folder (%1)",
                                      {ErrnoText(error)}));
  }
  KeepPermissions(fd, real);
  const bool written = WriteAll(fd, bytes);
  if (!written) CloseQuietly(fd);
  if (!written || !SyncAndClose(fd)) {
    fs::remove(temp, ec);
    throw AtomicWriteError(Translated("valdix-save-write-failed", "writing the file failed"));
  }
  const std::string renameError = RenameOver(temp, real);
  if (!renameError.empty()) {
    fs::remove(temp, ec);
    throw AtomicWriteError(renameError);
  }
  SyncFolder(folder);
}

}  // namespace valdix
