// SPDX-License-Identifier: GPL-3.0-or-later
// json_layout_check FILE...: fails unless each file is exactly nlohmann::json's
// dump(2, ' ', false, replace) of what it holds, and a line feed: the layout valdix-cli's JSON
// has always had, whoever writes it.
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

int main(int argc, char** argv) {
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string again;
    try {
      again = nlohmann::json::parse(text).dump(2, ' ', false,
                                               nlohmann::json::error_handler_t::replace) +
              "\n";
    } catch (const nlohmann::json::exception& e) {
      std::cerr << argv[i] << ": " << e.what() << "\n";
      ++failures;
      continue;
    }
    if (text != again) {
      std::size_t at = 0;
      while (at < text.size() && at < again.size() && text[at] == again[at]) ++at;
      std::cerr << argv[i] << ": differs from its own re-dump at byte " << at << ": "
                << text.substr(at > 40 ? at - 40 : 0, 80) << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
