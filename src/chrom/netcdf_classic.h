// SPDX-License-Identifier: GPL-3.0-or-later
// The netCDF classic file format (the 32-bit and the 64-bit-offset variants): the header
// grammar, bounded by the bytes of the file, and big-endian access to variable values.
// Everything here points into the caller's bytes, which must outlive the parsed header.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/typed_text.h"

namespace valdix::netcdf {

enum class Type : std::int32_t { Byte = 1, Char = 2, Short = 3, Int = 4, Float = 5, Double = 6 };

// Bytes of one value of type; 0 for a type the classic format does not have.
std::size_t TypeSize(std::int32_t type);

struct Attribute {
  std::string name;
  Type type = Type::Char;
  std::uint32_t count = 0;
  std::string_view bytes;  // count values, big-endian, without the padding

  bool IsText() const { return type == Type::Char; }
  // A text attribute up to its first zero byte (writers may pad with zeros, or not).
  std::string_view Text() const;
  // Value k of a numeric attribute; false for text or k out of range.
  bool Number(std::uint32_t k, double& out) const;
};

struct Dimension {
  std::string name;
  std::uint64_t length = 0;  // the record count for the record dimension
  bool record = false;
};

struct Variable {
  std::string name;
  std::vector<std::uint32_t> dims;
  std::vector<Attribute> attributes;
  Type type = Type::Char;
  std::uint64_t begin = 0;
  bool record = false;          // its first dimension is the record dimension
  std::uint64_t perRecord = 0;  // values in one record (all values when not a record variable)
  std::uint64_t count = 0;      // all values

  const Attribute* FindAttribute(std::string_view wanted) const;
};

struct File {
  int version = 0;  // 1 classic, 2 64-bit offset
  std::uint64_t recordCount = 0;
  std::uint64_t recordSize = 0;  // bytes of one record of every record variable
  std::vector<Dimension> dims;
  std::vector<Attribute> globals;
  std::vector<Variable> variables;

  const Attribute* FindGlobal(std::string_view name) const;
  const Variable* FindVariable(std::string_view name) const;
};

enum class Outcome {
  Parsed,
  NotNetcdf,  // no netCDF signature at all
  Netcdf4,    // the HDF5-based format
  Cdf5,       // the 64-bit-data variant
  Truncated,  // the header or the data it declares runs past the end of the bytes
  Malformed,  // a header that breaks the grammar
};

// Parses the header of the bytes and checks that every variable's values lie within them.
// problem names what was wrong and where, for every outcome but Parsed and NotNetcdf.
Outcome ParseHeader(const unsigned char* data, std::size_t size, File& file, TypedText& problem);

// Whether the bytes start like a file of this format or of its HDF5 successor.
bool LooksLikeNetcdf(const unsigned char* data, std::size_t size);

// Value k (0 <= k < variable.count, in netCDF order) of a numeric variable, widened to double.
// The header must have been parsed from the same bytes.
double ValueAt(const File& file, const Variable& variable, const unsigned char* data,
               std::uint64_t k);
// Calls f(k, value) for every value of a numeric variable in order, widened to double: one
// pass over contiguous bytes, the type decided once. f returns false to stop.
template <typename F>
void ForEachValue(const File& file, const Variable& variable, const unsigned char* data, F f);

// The text of a char variable, up to its first zero byte.
std::string TextOf(const File& file, const Variable& variable, const unsigned char* data);

namespace detail {

template <typename T>
T LoadBigEndian(const unsigned char* p) {
  using Bits = std::conditional_t<
      sizeof(T) == 1, std::uint8_t,
      std::conditional_t<sizeof(T) == 2, std::uint16_t,
                         std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  Bits bits = 0;
  for (std::size_t k = 0; k < sizeof(T); ++k) bits = static_cast<Bits>((bits << 8) | p[k]);
  if constexpr (std::is_floating_point_v<T>) {
    return std::bit_cast<T>(bits);
  } else {
    return static_cast<T>(bits);
  }
}

template <typename T, typename F>
void Each(const File& file, const Variable& v, const unsigned char* data, F& f) {
  const std::uint64_t perRecord = v.record ? v.perRecord : v.count;
  if (perRecord == 0) return;
  std::uint64_t k = 0;
  for (std::uint64_t r = 0; k < v.count; ++r) {
    const unsigned char* p = data + v.begin + r * file.recordSize;
    for (std::uint64_t j = 0; j < perRecord; ++j, ++k, p += sizeof(T)) {
      if (!f(k, static_cast<double>(LoadBigEndian<T>(p)))) return;
    }
  }
}

}  // namespace detail

template <typename F>
void ForEachValue(const File& file, const Variable& variable, const unsigned char* data, F f) {
  switch (variable.type) {
    case Type::Byte:
      return detail::Each<std::int8_t>(file, variable, data, f);
    case Type::Char:
      return detail::Each<std::uint8_t>(file, variable, data, f);
    case Type::Short:
      return detail::Each<std::int16_t>(file, variable, data, f);
    case Type::Int:
      return detail::Each<std::int32_t>(file, variable, data, f);
    case Type::Float:
      return detail::Each<float>(file, variable, data, f);
    case Type::Double:
      return detail::Each<double>(file, variable, data, f);
  }
}

}  // namespace valdix::netcdf

namespace valdix::netcdf {

// Builds a netCDF classic file (CDF-1, or CDF-2 with 64-bit offsets) without record
// variables: dimensions, global attributes and variables with their values, in the order
// they were added.
class Writer {
 public:
  std::uint32_t AddDimension(std::string name, std::uint32_t length);
  void AddGlobalText(std::string name, std::string_view text);
  void AddGlobalNumber(std::string name, Type type, double value);
  // Returns the variable's index, for its attributes.
  std::size_t AddVariable(std::string name, Type type, std::vector<std::uint32_t> dims,
                          std::vector<double> values);
  std::size_t AddTextVariable(std::string name, std::vector<std::uint32_t> dims,
                              std::string_view text);
  void AddVariableText(std::size_t variable, std::string name, std::string_view text);
  void AddVariableNumber(std::size_t variable, std::string name, Type type, double value);

  // The file's bytes. Values are stored in the variable's type, integers rounded to the
  // nearest and saturated.
  std::string Finish(int version = 1) const;

 private:
  struct Attr {
    std::string name;
    Type type = Type::Char;
    std::string text;
    double value = 0;
  };
  struct Var {
    std::string name;
    Type type = Type::Double;
    std::vector<std::uint32_t> dims;
    std::vector<Attr> attributes;
    std::vector<double> values;
    std::string text;
  };
  std::vector<std::pair<std::string, std::uint32_t>> dims_;
  std::vector<Attr> globals_;
  std::vector<Var> variables_;
};

}  // namespace valdix::netcdf
