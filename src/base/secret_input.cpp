// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/secret_input.h"

#include <cerrno>

#include "base/string_table.h"

#ifdef _WIN32
#include "base/windows_api.h"
#else
#include <fcntl.h>
#include <openssl/crypto.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace valdix {

// Collects a password from standard input or the terminal and stores it byte by byte in the fixed
// array of the caller's Secret. The readers append until the line ends; when an append is refused
// they wipe the Secret and return false with a message in problem, so a cut-off password is never
// handed back. The terminal reader saves the terminal's settings before it turns echo off and puts
// them back before it closes the handle.
bool Secret::Append(char c) {
  if (size_ >= bytes_.size()) return false;
  bytes_[size_++] = c;
  return true;
}

void Secret::Wipe() {
  // Clears the whole array, not just the first size_ bytes.
  WipeMemory(bytes_.data(), bytes_.size());
  size_ = 0;
}

void WipeMemory(void* data, std::size_t size) {
#ifdef _WIN32
  SecureZeroMemory(data, size);
#else
  OPENSSL_cleanse(data, size);
#endif
}

namespace {
std::string TooLong() {
  return Translated("valdix-password-too-long", "The password is longer than 1023 bytes");
}
}  // namespace

namespace {

// One byte of standard input straight from the system, past the C library's buffer: a buffer of
// stdin would keep a copy of the password after it was used, where nobody can wipe it.
bool ReadStdinByte(char& c) {
#ifdef _WIN32
  DWORD read = 0;
  return ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &read, nullptr) && read == 1;
#else
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return true;
    // Only a call interrupted by a signal is tried again; end of input (n == 0) ends the line.
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
#endif
}

}  // namespace

bool ReadPasswordFromStdin(Secret& out, std::string& problem) {
  char c = 0;
  bool ok = true;
  // ok is tested first, so nothing more is read once an append is refused. A final newline is
  // optional: "ab\r\n" and a bare "ab" both append two bytes, and empty input appends none and
  // returns true.
  while (ok && ReadStdinByte(c) && c != '\n') {
    if (c != '\r') ok = out.Append(c);
  }
  WipeMemory(&c, sizeof c);
  if (!ok) {
    out.Wipe();
    problem = TooLong();
  }
  return ok;
}

#ifdef _WIN32
bool ReadPasswordFromTerminal(const std::string& prompt, Secret& out, std::string& problem) {
  const HANDLE in =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  const HANDLE shown =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  if (in == INVALID_HANDLE_VALUE || !GetConsoleMode(in, &mode)) {
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (shown != INVALID_HANDLE_VALUE) CloseHandle(shown);
    problem = Translated("valdix-password-no-console",
                         "There is no console to ask for the password; give it with "
                         "--password-stdin");
    return false;
  }
  DWORD written = 0;
  // Without an output console only the prompt is lost; the password can still be typed.
  if (shown != INVALID_HANDLE_VALUE) {
    WriteConsoleA(shown, prompt.data(), static_cast<DWORD>(prompt.size()), &written, nullptr);
  }
  // Line input lets the console handle backspace before the text arrives. mode keeps the old
  // settings for the restore below.
  SetConsoleMode(in, (mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT);
  wchar_t unit = 0;
  DWORD read = 0;
  bool ok = true;
  wchar_t high = 0;
  while (ReadConsoleW(in, &unit, 1, &read, nullptr) && read == 1 && unit != L'\n') {
    if (unit == L'\r') continue;
    char32_t cp = unit;
    if (unit >= 0xD800 && unit < 0xDC00) {
      high = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit < 0xE000 && high != 0) {
      // Joins the pair begun in an earlier round: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10)
      // + 0x200 = 0x1F600, stored below as F0 9F 98 80.
      cp = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    }
    high = 0;
    char utf8[4];
    int n = 0;
    if (cp < 0x80) {
      utf8[n++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
      utf8[n++] = static_cast<char>(0xC0 | (cp >> 6));
      utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      utf8[n++] = static_cast<char>(0xE0 | (cp >> 12));
      utf8[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      utf8[n++] = static_cast<char>(0xF0 | (cp >> 18));
      utf8[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      utf8[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      utf8[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    for (int i = 0; i < n && ok; ++i) ok = out.Append(utf8[i]);
    WipeMemory(utf8, sizeof utf8);
    cp = 0;
  }
  unit = 0;
  SetConsoleMode(in, mode);
  if (shown != INVALID_HANDLE_VALUE) {
    WriteConsoleA(shown, "\r\n", 2, &written, nullptr);
    CloseHandle(shown);
  }
  CloseHandle(in);
  if (!ok) {
    out.Wipe();
    problem = TooLong();
  }
  return ok;
}
#else
bool ReadPasswordFromTerminal(const std::string& prompt, Secret& out, std::string& problem) {
  // Opens the controlling terminal by name, so the prompt works even while standard input is
  // redirected.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios saved{};
  if (tty < 0 || tcgetattr(tty, &saved) != 0) {
    if (tty >= 0) close(tty);
    problem = Translated("valdix-password-no-terminal",
                         "There is no terminal to ask for the password; give it with "
                         "--password-stdin");
    return false;
  }
  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  quiet.c_lflag |= ICANON;
  (void)!write(tty, prompt.data(), prompt.size());
  // TCSAFLUSH also drops input not yet read, so keys pressed before echo went off stay out of the
  // password.
  tcsetattr(tty, TCSAFLUSH, &quiet);
  bool ok = true;
  char c = 0;
  while (read(tty, &c, 1) == 1 && c != '\n') {
    // After a refused append the loop still reads to the end of the line, storing nothing more.
    if (c != '\r' && ok) ok = out.Append(c);
  }
  WipeMemory(&c, sizeof c);
  tcsetattr(tty, TCSAFLUSH, &saved);
  (void)!write(tty, "\n", 1);
  close(tty);
  if (!ok) {
    out.Wipe();
    problem = TooLong();
  }
  return ok;
}
#endif

}  // namespace valdix
