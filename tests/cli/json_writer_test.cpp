// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's JSON writer against nlohmann::json's dump(2, ' ', false, replace) of
// the same values, which is what the tool's output has always been.
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace valdix::cli {
namespace {

using nlohmann::json;

// Checks JsonWriter by writing values through it and comparing the text, byte for byte, with what
// Dump makes of an equal nlohmann value. Single values go through Written; the later tests open
// and close containers themselves, then join text that separate writers made for a stated depth,
// using Raw, Elements and a hole filled at the end. The last test turns to call sequences the
// writer must refuse with std::logic_error.
std::string Dump(const json& value) {
  return value.dump(2, ' ', false, json::error_handler_t::replace);
}

template <typename T>
std::string Written(const T& value) {
  // A fresh writer with nothing open, so the text is the bare value. T stays as deduced, so an
  // int32_t, a bool or nullptr reaches the writer as that type and is not widened first.
  JsonWriter w;
  w.Value(value);
  return w.Take();
}

TEST(JsonWriter, NumbersAsNlohmannWritesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  // The list reaches both ends of the range: 5e-324 is the smallest subnormal,
  // 2.2250738585072009e-308 the largest one, and min() the smallest normal number right after it.
  // -0.0 is there because its sign has to survive.
  const std::vector<double> doubles = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       0.1,
                                       1e-5,
                                       1e-4,
                                       1.5e-7,
                                       123456789.0,
                                       1e15,
                                       1e16,
                                       1e21,
                                       -1e21,
                                       1.0 / 3.0,
                                       2.0 / 3.0,
                                       4.550468460161016e-06,
                                       59.998333333333335,
                                       5e-324,
                                       2.2250738585072009e-308,
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::max(),
                                       -std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::epsilon()};
  for (const double x : doubles) EXPECT_EQ(Written(x), Dump(json(x))) << x;
  for (const double x : {inf, -inf, std::nan("")}) EXPECT_EQ(Written(x), "null");

  for (const std::int64_t i :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{42},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    EXPECT_EQ(Written(i), Dump(json(i))) << i;
  }
  const std::int32_t vial = -7;
  EXPECT_EQ(Written(vial), "-7");
  // 2^64 - 1 lies beyond int64_t; passing through a signed type would turn it into -1.
  const std::uint64_t size = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(Written(size), Dump(json(size)));
  EXPECT_EQ(Written(true), "true");
  EXPECT_EQ(Written(nullptr), "null");
}

TEST(JsonWriter, StringsAsNlohmannWritesThem) {
  std::string everyAscii;
  for (int c = 0; c < 0x80; ++c) everyAscii += static_cast<char>(c);
  // The NUL string gives its length, 13, because a constructor reading up to the first NUL would
  // stop after four characters. The texts with broken UTF-8 do not make Dump throw: its replace
  // handler puts U+FFFD there, and the writer has to place the same replacements.
  const std::vector<std::string> texts = {
      everyAscii,
      "line one\nline two\r\nthree",
      "",
      "plain ASCII 0123 ~!@#$%^&*()_+{}[]:;'<>,.?/`|",
      "quote \" and backslash \\ and slash /",
      "tab\tnew line\nreturn\rback\bfeed\f",
      std::string("NUL \0 and \x01 \x1f", 13),
      "DEL \x7f",
      "Иванова, колонка №17 «Смесь A» µm ±",
      "emoji \xF0\x9F\x98\x80",
      "lone bytes \xff\xfe end",
      "cut sequence \xD0",
      "\xE2\x82 truncated three-byte",
      "overlong \xC0\xAF and surrogate \xED\xA0\x80",
      "/data/v7\xff\xfe.chr",
  };
  for (const std::string& text : texts) EXPECT_EQ(Written(text), Dump(json(text))) << text;
}

// Every kind of value, nested, empty and not, with names that are not plain ASCII.
TEST(JsonWriter, LayoutIsNlohmannsIndentedDump) {
  JsonWriter w;
  w.BeginObject();
  w.Key("a");
  w.BeginArray();
  w.EndArray();
  w.Key("b");
  w.BeginObject();
  w.EndObject();
  w.Key("c");
  w.BeginArray();
  w.Value(1);
  w.BeginArray();
  w.Value(2.5);
  w.BeginObject();
  w.Member("x", nullptr);
  w.EndObject();
  w.EndArray();
  w.BeginObject();
  w.Member("Z", "upper before lower");
  w.Member("z", false);
  w.EndObject();
  w.EndArray();
  // The names of an object must ascend as unsigned bytes: Z (0x5A) goes before z (0x7A), and the
  // Cyrillic name, starting with 0xD0, comes after the ASCII ones.
  w.Member("d\"q", "name escaped");
  w.Member("\xD0\xAF", "Cyrillic name");
  w.EndObject();

  const json expected = {
      {"a", json::array()},
      {"b", json::object()},
      {"c", {1, {2.5, {{"x", nullptr}}}, {{"Z", "upper before lower"}, {"z", false}}}},
      {"d\"q", "name escaped"},
      {"\xD0\xAF", "Cyrillic name"}};
  EXPECT_EQ(w.Text(), Dump(expected));

  JsonWriter empty;
  empty.BeginObject();
  empty.EndObject();
  EXPECT_EQ(empty.Take(), "{}");
}

// Parts written apart, each for the depth it is taken at, join into the text one writer gives.
TEST(JsonWriter, PartsWrittenApartJoinAsOne) {
  // depth is the number of containers open around the place where the part goes, at two blanks
  // each. list, at depth 1, indents its elements by 4; deep, inside the root, c and d, has depth 3
  // and puts x behind 8 blanks.
  const auto part = [](std::size_t depth, auto write) {
    JsonWriter w(depth);
    write(w);
    return w.Take();
  };
  const std::string list = part(1, [](JsonWriter& w) {
    w.BeginArray();
    w.BeginObject();
    w.Member("n", 1);
    w.Key("v");
    w.BeginArray();
    w.EndArray();
    w.EndObject();
    w.Value(2);
    w.EndArray();
  });
  const std::string empty = part(1, [](JsonWriter& w) {
    w.BeginObject();
    w.EndObject();
  });
  const std::string deep = part(3, [](JsonWriter& w) {
    w.BeginObject();
    w.Member("x", 0.5);
    w.EndObject();
  });

  JsonWriter w;
  w.BeginObject();
  w.Key("a");
  w.Raw(list);
  w.Key("b");
  w.Raw(empty);
  w.Key("c");
  w.BeginObject();
  w.Key("d");
  w.BeginArray();
  w.Raw(deep);
  w.Raw(deep);
  w.EndArray();
  w.EndObject();
  w.EndObject();

  const json expected = {{"a", {{{"n", 1}, {"v", json::array()}}, 2}},
                         {"b", json::object()},
                         {"c", {{"d", {{{"x", 0.5}}, {{"x", 0.5}}}}}}};
  EXPECT_EQ(w.Text(), Dump(expected));
}

// Runs of array elements written apart, a value kept as a piece and a value filled in later
// give the text of one writer, joined or written piece by piece; empty runs leave "[]".
TEST(JsonWriter, PiecesJoinAsOne) {
  // The second argument tells the writer whether elements come before this run: false for run(2,
  // 0, 1), true for run(2, 1, 3), which continues the same array and has to be parted from it by a
  // comma.
  const auto run = [](std::size_t depth, int from, int to) {
    JsonWriter w = JsonWriter::ElementsWriter(depth, from > 0);
    for (int i = from; i < to; ++i) {
      w.BeginObject();
      w.Member("i", i);
      w.Key("v");
      w.BeginArray();
      w.Value(i);
      w.EndArray();
      w.EndObject();
    }
    return w.Take();
  };
  JsonWriter w;
  w.BeginObject();
  w.Key("a");
  w.BeginArray();
  w.Elements(run(2, 0, 1), 2);
  w.Elements(run(2, 1, 3), 2);
  w.EndArray();
  w.Key("b");
  // b gets its value only after the root object is closed. The text given to Fill carries its own
  // indentation for this place: 4 blanks before x, 2 before the closing brace.
  const std::size_t hole = w.Hole();
  w.Key("c");
  w.BeginArray();
  w.Elements(std::string(), 2);
  w.EndArray();
  w.Key("d");
  w.BeginObject();
  w.Key("e");
  w.BeginArray();
  w.Elements(run(3, 0, 2), 3);
  // The refused call must leave the writer as it was: the array is closed next, and the expected
  // text holds just elements 0 and 1.
  EXPECT_THROW(w.Elements(run(2, 2, 3), 2), std::logic_error);  // another depth
  w.EndArray();
  w.Key("f");
  w.Raw(std::string("\"kept\""));
  w.EndObject();
  w.EndObject();
  w.Fill(hole, "{\n    \"x\": 1\n  }");

  const auto element = [](int i) { return json{{"i", i}, {"v", json::array({i})}}; };
  const json expected = {{"a", {element(0), element(1), element(2)}},
                         {"b", {{"x", 1}}},
                         {"c", json::array()},
                         {"d", {{"e", {element(0), element(1)}}, {"f", "kept"}}}};
  JsonWriter copy = w;
  std::string joined;
  for (const std::string& piece : copy.TakePieces()) joined += piece;
  EXPECT_EQ(joined, Dump(expected));
  EXPECT_EQ(w.Take(), Dump(expected));
}

TEST(JsonWriter, RefusesWhatNlohmannWouldLayOutDifferently) {
  const auto throws = [](auto&& write) {
    JsonWriter w;
    w.BeginObject();
    EXPECT_THROW(write(w), std::logic_error);
  };
  throws([](JsonWriter& w) {  // out of order: nlohmann sorts the names
    w.Member("b", 1);
    w.Member("a", 2);
  });
  throws([](JsonWriter& w) {  // repeated: nlohmann keeps one
    w.Member("a", 1);
    w.Member("a", 2);
  });
  throws([](JsonWriter& w) {  // byte order, not letter order
    // After the common "short", e (0x65) is greater than T (0x54), so the second name would have
    // to come first.
    w.Member("shorterThanOneHour", true);
    w.Member("shortTermNoise", 1.0);
  });
  // Inside an object a value needs a key first, and EndArray cannot close the object.
  throws([](JsonWriter& w) { w.Value(1); });
  throws([](JsonWriter& w) { w.EndArray(); });
  throws([](JsonWriter& w) {
    w.Key("a");
    w.EndObject();
  });
  throws([](JsonWriter& w) {
    w.Key("a");
    w.BeginArray();
    w.Key("b");
  });
}

}  // namespace
}  // namespace valdix::cli
