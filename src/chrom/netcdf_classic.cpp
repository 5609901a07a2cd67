// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrom/netcdf_classic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/byte_cursor.h"

namespace valdix::netcdf {
namespace {

// Reads and writes the netCDF classic header and turns value indexes into byte positions.
// ParseHeader sorts out the signature and version byte, then hands the bytes to Parser, which
// fills a File in header order: dimensions, global attributes, variables. Its last step, Layout,
// works out sizes and the record stride and checks them against the file size. ValueAt and TextOf
// do no bounds checks of their own, so they depend on a File that came back as Parsed and on the
// same bytes. Writer collects dimensions, attributes and variables, and Finish serializes them
// with the same tags and padding rule that the parser uses.
constexpr std::uint32_t kTagAbsent = 0;
constexpr std::uint32_t kTagDimension = 0x0A;
constexpr std::uint32_t kTagVariable = 0x0B;
constexpr std::uint32_t kTagAttribute = 0x0C;
// A record count with this value means the writer did not know the number of records; Layout then
// derives it from the file size.
constexpr std::uint32_t kStreaming = 0xFFFFFFFFU;

using detail::LoadBigEndian;

// Reads TypeSize(type) bytes at p without a check, so the caller must have bounded p. Byte is
// signed and Char unsigned: the byte 0xFF gives -1 as Byte and 255 as Char. The integer types and
// Float convert to double exactly.
double Decode(Type type, const unsigned char* p) {
  switch (type) {
    case Type::Byte:
      return static_cast<double>(static_cast<std::int8_t>(p[0]));
    case Type::Char:
      return static_cast<double>(p[0]);
    case Type::Short:
      return static_cast<double>(LoadBigEndian<std::int16_t>(p));
    case Type::Int:
      return static_cast<double>(LoadBigEndian<std::int32_t>(p));
    case Type::Float:
      return static_cast<double>(LoadBigEndian<float>(p));
    case Type::Double:
      return LoadBigEndian<double>(p);
  }
  return 0;
}

// Rounds up to a multiple of four: 5 gives 8, while 0 and 8 stay as they are.
std::uint64_t Padded(std::uint64_t n) { return (n + 3) / 4 * 4; }

// The header's reads: each checks the bytes left, and the first failure names the element.
class HeaderReader {
 public:
  HeaderReader(const unsigned char* data, std::size_t size) : cursor_(data, size), size_(size) {}

  std::size_t left() const { return size_ - cursor_.position(); }
  std::size_t position() const { return cursor_.position(); }

  bool U32(std::uint32_t& out) {
    std::string_view bytes;
    if (!cursor_.ReadBytes(4, bytes)) return false;
    out = LoadBigEndian<std::uint32_t>(reinterpret_cast<const unsigned char*>(bytes.data()));
    return true;
  }
  bool U64(std::uint64_t& out) {
    std::string_view bytes;
    if (!cursor_.ReadBytes(8, bytes)) return false;
    out = LoadBigEndian<std::uint64_t>(reinterpret_cast<const unsigned char*>(bytes.data()));
    return true;
  }
  // count bytes and the padding to the next multiple of four.
  bool PaddedBytes(std::uint64_t count, std::string_view& out) {
    // The comparison is made in 64 bits, before count is narrowed to size_t, so a huge count
    // cannot shrink into one that fits.
    if (count > left()) return false;
    if (!cursor_.ReadBytes(static_cast<std::size_t>(count), out)) return false;
    // For a count of 5 the padding is 3 bytes. They must be present too: an item that ends the
    // data without its padding fails.
    const std::uint64_t pad = Padded(count) - count;
    return pad == 0 || cursor_.Skip(static_cast<std::size_t>(pad));
  }

 private:
  valdix::detail::ByteCursor cursor_;
  std::size_t size_;
};

// Walks the header once, front to back. The steps return bool and leave the reason for a failure
// in outcome_ and problem_. File and problem are held by reference and may be partly filled when a
// step fails.
class Parser {
 public:
  Parser(const unsigned char* data, std::size_t size, File& file, TypedText& problem)
      : in_(data, size), size_(size), file_(file), problem_(problem) {}

  // The order of the steps is the order of the bytes. Dimensions must also come before Variables,
  // which checks its dimension ids against file_.dims, and Layout must come last because it takes
  // the reader's position as the end of the header.
  Outcome Run() {
    std::string_view magic;
    std::uint32_t numrecs = 0;
    // The result is not tested because ParseHeader has already required four bytes; without that
    // check magic[3] could be out of range.
    in_.PaddedBytes(4, magic);
    file_.version = static_cast<unsigned char>(magic[3]);
    if (!in_.U32(numrecs)) {
      return Cut(TypedText::Translated("valdix-netcdf-record-count", "the record count"));
    }
    if (!Dimensions()) return outcome_;
    if (!Attributes(file_.globals,
                    TypedText::Translated("valdix-netcdf-globals", "the global attributes"))) {
      return outcome_;
    }
    if (!Variables()) return outcome_;
    return Layout(numrecs);
  }

 private:
  // Records a header that ends too early. The outcome is both stored and returned, so the bool
  // steps can write "return Cut(what), false" and leave Run to return outcome_.
  Outcome Cut(const TypedText& what) {
    problem_ =
        TypedText::Translated("valdix-netcdf-cut", "the file ends inside %1 (at byte %2 of %3)",
                              {what, std::to_string(in_.position()), std::to_string(size_)});
    outcome_ = Outcome::Truncated;
    return outcome_;
  }
  // The counterpart of Cut for bytes that are present but break the grammar.
  Outcome Bad(const TypedText& what) {
    problem_ = TypedText::Translated("valdix-netcdf-bad", "%1 (header byte %2)",
                                     {what, std::to_string(in_.position())});
    outcome_ = Outcome::Malformed;
    return outcome_;
  }

  // A list's tag and element count. Each element takes at least minBytes, so a count that
  // claims more than the bytes left is refused before anything is allocated for it.
  bool ListHead(std::uint32_t tag, std::size_t minBytes, const TypedText& what,
                std::uint32_t& count) {
    std::uint32_t found = 0;
    if (!in_.U32(found) || !in_.U32(count)) return Cut(what), false;
    // An absent list is a zero tag with a zero count. A zero tag with a nonzero count falls
    // through to the wrong-tag error.
    if (found == kTagAbsent && count == 0) return true;
    if (found != tag) {
      return Bad(TypedText::Translated("valdix-netcdf-wrong-tag", "a wrong tag for %1", {what})),
             false;
    }
    // Dividing the bytes left avoids a product that could overflow. With 100 bytes left and 8 per
    // entry, a count of 12 passes and 13 is refused. This also bounds the reserve calls in the
    // callers.
    if (count > in_.left() / minBytes) {
      return Bad(TypedText::Translated("valdix-netcdf-too-many",
                                       "%1 claim %2 entries, more than the file holds",
                                       {what, std::to_string(count)})),
             false;
    }
    return true;
  }

  bool Name(std::string& out, const TypedText& what) {
    std::uint32_t length = 0;
    std::string_view text;
    if (!in_.U32(length)) return Cut(what), false;
    if (length > in_.left()) return Cut(what), false;
    if (!in_.PaddedBytes(length, text)) return Cut(what), false;
    out.assign(text);
    return true;
  }

  bool Dimensions() {
    std::uint32_t count = 0;
    // The smallest dimension is 8 bytes: the name length of an empty name and the dimension's
    // length.
    if (!ListHead(kTagDimension, 8,
                  TypedText::Translated("valdix-netcdf-dimensions", "the dimensions"), count)) {
      return false;
    }
    const TypedText aDimension = TypedText::Translated("valdix-netcdf-a-dimension", "a dimension");
    file_.dims.reserve(count);
    bool haveRecord = false;
    for (std::uint32_t k = 0; k < count; ++k) {
      Dimension d;
      std::uint32_t length = 0;
      if (!Name(d.name, aDimension) || !in_.U32(length)) return Cut(aDimension), false;
      d.length = length;
      // A stored length of zero marks the record dimension. Layout later replaces that zero with
      // the record count, so afterwards the record flag is what identifies it.
      d.record = length == 0;
      if (d.record && haveRecord) {
        return Bad(TypedText::Translated("valdix-netcdf-second-record",
                                         "a second record dimension %1", {d.name})),
               false;
      }
      haveRecord = haveRecord || d.record;
      file_.dims.push_back(std::move(d));
    }
    return true;
  }

  static TypedText AttributeNamed(const std::string& name) {
    return TypedText::Translated("valdix-netcdf-attribute", "attribute %1", {name});
  }
  static TypedText VariableNamed(const std::string& name) {
    return TypedText::Translated("valdix-netcdf-variable", "variable %1", {name});
  }

  // Used for the global list and for each variable's list; what names the list in error messages.
  bool Attributes(std::vector<Attribute>& out, const TypedText& what) {
    std::uint32_t count = 0;
    // An attribute takes at least 12 bytes: name length, type and value count.
    if (!ListHead(kTagAttribute, 12, what, count)) return false;
    out.reserve(count);
    for (std::uint32_t k = 0; k < count; ++k) {
      Attribute a;
      std::uint32_t type = 0;
      std::uint32_t n = 0;
      if (!Name(a.name, what) || !in_.U32(type) || !in_.U32(n)) return Cut(what), false;
      // TypeSize returns 0 for an unknown type, including a value that turns negative in the cast.
      // The test below must come before the division by size and the cast to Type.
      const std::size_t size = TypeSize(static_cast<std::int32_t>(type));
      if (size == 0) {
        return Bad(TypedText::Translated("valdix-netcdf-unknown-type", "%1 has the unknown type %2",
                                         {AttributeNamed(a.name), std::to_string(type)})),
               false;
      }
      // With 20 bytes left and 8-byte values, n may be at most 2. This keeps the product n * size
      // within the bytes left.
      if (n > in_.left() / size) return Cut(AttributeNamed(a.name)), false;
      a.type = static_cast<Type>(type);
      a.count = n;
      // The view covers exactly n * size bytes, which Attribute::Number relies on when it checks
      // only k against count.
      if (!in_.PaddedBytes(std::uint64_t{n} * size, a.bytes)) {
        return Cut(AttributeNamed(a.name)), false;
      }
      out.push_back(std::move(a));
    }
    return true;
  }

  bool Variables() {
    std::uint32_t count = 0;
    // 24 bytes is a lower bound for a variable: name length, rank, an empty attribute list of 8
    // bytes, type and vsize. The offset that follows comes on top of it.
    if (!ListHead(kTagVariable, 24,
                  TypedText::Translated("valdix-netcdf-variables", "the variables"), count)) {
      return false;
    }
    const TypedText aVariable = TypedText::Translated("valdix-netcdf-a-variable", "a variable");
    file_.variables.reserve(count);
    for (std::uint32_t k = 0; k < count; ++k) {
      Variable v;
      std::uint32_t rank = 0;
      if (!Name(v.name, aVariable) || !in_.U32(rank)) return Cut(aVariable), false;
      const TypedText variable = VariableNamed(v.name);
      // Each dimension id takes four bytes, so this bounds the resize below by the bytes really
      // left.
      if (rank > in_.left() / 4) return Cut(variable), false;
      v.dims.resize(rank);
      for (std::uint32_t& id : v.dims) {
        if (!in_.U32(id)) return Cut(variable), false;
        // Layout indexes file_.dims with these ids unchecked, so a bad id has to be stopped here.
        if (id >= file_.dims.size()) {
          return Bad(TypedText::Translated(
                     "valdix-netcdf-no-dimension", "%1 names the dimension %2 of %3",
                     {variable, std::to_string(id), std::to_string(file_.dims.size())})),
                 false;
        }
      }
      if (!Attributes(v.attributes, TypedText::Translated("valdix-netcdf-variable-attributes",
                                                          "the attributes of a variable"))) {
        return false;
      }
      std::uint32_t type = 0;
      // The stored vsize is read only to move past it; Layout computes the size from the
      // dimensions and the type.
      std::uint32_t vsize = 0;
      if (!in_.U32(type) || !in_.U32(vsize)) return Cut(variable), false;
      if (TypeSize(static_cast<std::int32_t>(type)) == 0) {
        return Bad(TypedText::Translated("valdix-netcdf-unknown-type", "%1 has the unknown type %2",
                                         {variable, std::to_string(type)})),
               false;
      }
      v.type = static_cast<Type>(type);
      // Version 1 stores a 32-bit data offset, version 2 a 64-bit one. Reading the wrong width
      // would shift everything after it.
      if (file_.version == 1) {
        std::uint32_t begin = 0;
        if (!in_.U32(begin)) return Cut(variable), false;
        v.begin = begin;
      } else if (!in_.U64(v.begin)) {
        return Cut(variable), false;
      }
      file_.variables.push_back(std::move(v));
    }
    return true;
  }

  // Sizes every variable from its dimensions and checks that its values lie in the file.
  Outcome Layout(std::uint32_t numrecs) {
    const std::size_t headerEnd = in_.position();
    std::uint64_t recordSize = 0;
    int recordVariables = 0;
    std::uint64_t lastSlab = 0;
    std::uint64_t firstRecordBegin = std::numeric_limits<std::uint64_t>::max();
    for (Variable& v : file_.variables) {
      const std::size_t typeSize = TypeSize(static_cast<std::int32_t>(v.type));
      // Starts at 1, so a variable without dimensions holds one value.
      std::uint64_t perRecord = 1;
      for (std::size_t d = 0; d < v.dims.size(); ++d) {
        const Dimension& dim = file_.dims[v.dims[d]];
        if (dim.record) {
          // Only the first dimension may be the record dimension, because OffsetOf treats a record
          // as one contiguous run of values.
          if (d != 0) {
            return Bad(TypedText::Translated("valdix-netcdf-record-inside",
                                             "%1 has the record dimension inside",
                                             {VariableNamed(v.name)}));
          }
          v.record = true;
          continue;
        }
        // A product beyond the file's size cannot be stored in it, whatever the type.
        if (dim.length != 0 && perRecord > size_ / dim.length) {
          problem_ = TypedText::Translated("valdix-netcdf-claims-more",
                                           "%1 claims more values than the file holds",
                                           {VariableNamed(v.name)});
          return Outcome::Truncated;
        }
        perRecord *= dim.length;
      }
      v.perRecord = perRecord;
      // A record variable in a file with no records has no data, so its offset is not held against
      // it.
      if (v.begin < headerEnd && perRecord != 0 && !(v.record && numrecs == 0)) {
        return Bad(TypedText::Translated("valdix-netcdf-inside-header",
                                         "%1 starts inside the header", {VariableNamed(v.name)}));
      }
      if (v.record) {
        ++recordVariables;
        // Three shorts per record make a slab of 6 bytes, which adds 8 to the stride. The unpadded
        // size is kept for the case of a single record variable.
        lastSlab = perRecord * typeSize;
        recordSize += Padded(lastSlab);
        firstRecordBegin = std::min(firstRecordBegin, v.begin);
      }
    }
    // With one record variable the records are not padded.
    if (recordVariables == 1) recordSize = lastSlab;
    file_.recordSize = recordSize;
    std::uint64_t records = numrecs;
    // Counts the whole records from the first record variable to the end of the file. With 1000
    // bytes, a start at 200 and a stride of 24, that is 800 / 24 = 33, and the partial record at
    // the end is dropped. Without record variables the stride is 0 and so is the count.
    if (numrecs == kStreaming) {
      records = recordSize == 0 || firstRecordBegin >= size_
                    ? 0
                    : (size_ - firstRecordBegin) / recordSize;
    }
    file_.recordCount = records;
    for (Dimension& d : file_.dims) {
      if (d.record) d.length = records;
    }
    for (Variable& v : file_.variables) {
      const std::size_t typeSize = TypeSize(static_cast<std::int32_t>(v.type));
      const std::uint64_t slab = v.perRecord * typeSize;
      // A variable without values skips the checks below, which also keeps records - 1 from
      // wrapping at zero records.
      if (v.count = v.record ? v.perRecord * records : v.perRecord; v.count == 0) continue;
      if (v.begin > size_) {
        problem_ = TypedText::Translated(
            "valdix-netcdf-starts-past",
            "%1 starts at byte %2, past the end of the file (%3 bytes)",
            {VariableNamed(v.name), std::to_string(v.begin), std::to_string(size_)});
        return Outcome::Truncated;
      }
      std::uint64_t end = 0;
      if (v.record) {
        // Bounds (records - 1) * recordSize by the file size, so the product in the sum below
        // cannot overflow.
        if (records != 0 && recordSize != 0 && records - 1 > size_ / recordSize) {
          problem_ = TypedText::Translated("valdix-netcdf-fewer-records",
                                           "the file holds fewer records than its header claims "
                                           "(%1)",
                                           {std::to_string(records)});
          return Outcome::Truncated;
        }
        // The last record needs only this variable's own slab, not a full stride. With begin 200,
        // 3 records, stride 24 and slab 6, the end is 200 + 48 + 6 = 254.
        end = v.begin + (records - 1) * recordSize + slab;
      } else {
        end = v.begin + slab;
      }
      // An end below begin means that the sum wrapped around.
      if (end > size_ || end < v.begin) {
        problem_ = TypedText::Translated(
            "valdix-netcdf-ends-past",
            "the values of variable %1 end at byte %2, past the end of the file (%3 bytes)",
            {v.name, std::to_string(end), std::to_string(size_)});
        return Outcome::Truncated;
      }
    }
    return Outcome::Parsed;
  }

  HeaderReader in_;
  std::size_t size_;
  File& file_;
  TypedText& problem_;
  // Carries the result of Cut or Bad from the bool steps to Run.
  Outcome outcome_ = Outcome::Malformed;
};

// Returns the first item with the name, or nullptr. The pointer refers into the list, so it is
// valid only as long as the list is neither changed nor destroyed.
template <typename List>
auto FindNamed(const List& list, std::string_view name) -> decltype(&list.front()) {
  for (const auto& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

// Values of a record variable are contiguous within a record, and records lie recordSize bytes
// apart. For shorts with begin 200, 3 values per record and stride 24, value 7 is item 1 of record
// 2: 200 + 48 + 2 = 250. k must be below v.count.
std::uint64_t OffsetOf(const File& file, const Variable& v, std::uint64_t k) {
  const std::uint64_t size = TypeSize(static_cast<std::int32_t>(v.type));
  if (!v.record || v.perRecord == 0) return v.begin + k * size;
  return v.begin + (k / v.perRecord) * file.recordSize + (k % v.perRecord) * size;
}

}  // namespace

// The result 0 doubles as the parser's test for an unknown type, so a type added here must also be
// handled in Decode, PutValue and ForEachValue.
std::size_t TypeSize(std::int32_t type) {
  switch (type) {
    case 1:
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
    case 5:
      return 4;
    case 6:
      return 8;
    default:
      return 0;
  }
}

std::string_view Attribute::Text() const {
  if (type != Type::Char) return {};
  // Without a zero byte, find returns npos and the minimum picks the whole length.
  return bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
}

bool Attribute::Number(std::uint32_t k, double& out) const {
  if (type == Type::Char || k >= count) return false;
  const std::size_t size = TypeSize(static_cast<std::int32_t>(type));
  out = Decode(type, reinterpret_cast<const unsigned char*>(bytes.data()) + k * size);
  return true;
}

const Attribute* Variable::FindAttribute(std::string_view wanted) const {
  return FindNamed(attributes, wanted);
}
const Attribute* File::FindGlobal(std::string_view name) const { return FindNamed(globals, name); }
const Variable* File::FindVariable(std::string_view name) const {
  return FindNamed(variables, name);
}

// Looks only at the signature. A CDF file with any version byte passes here, though ParseHeader
// may still refuse it.
bool LooksLikeNetcdf(const unsigned char* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "CDF", 3) == 0) return true;
  return size >= 4 && std::memcmp(data, "\x89HDF", 4) == 0;
}

// Both outputs are reset first, so nothing from an earlier parse remains. Parser runs only for
// version bytes 1 and 2; version 5 is singled out before the general version error to get its own
// outcome and message.
Outcome ParseHeader(const unsigned char* data, std::size_t size, File& file, TypedText& problem) {
  file = File{};
  problem = {};
  if (size >= 4 && std::memcmp(data, "\x89HDF", 4) == 0) {
    problem = TypedText::Translated("valdix-netcdf-4",
                                    "netCDF-4 files are not supported; export as netCDF classic");
    return Outcome::Netcdf4;
  }
  if (size < 4 || std::memcmp(data, "CDF", 3) != 0) return Outcome::NotNetcdf;
  if (data[3] == 5) {
    problem = TypedText::Translated(
        "valdix-netcdf-5",
        "64-bit data netCDF files (CDF-5) are not supported; export as netCDF classic");
    return Outcome::Cdf5;
  }
  if (data[3] != 1 && data[3] != 2) {
    problem =
        TypedText::Translated("valdix-netcdf-version", "the netCDF version byte is %1, not 1 or 2",
                              {std::to_string(data[3])});
    return Outcome::Malformed;
  }
  return Parser(data, size, file, problem).Run();
}

double ValueAt(const File& file, const Variable& variable, const unsigned char* data,
               std::uint64_t k) {
  return Decode(variable.type, data + OffsetOf(file, variable, k));
}

// Goes through OffsetOf for each character, so the text of a record variable is joined across
// records without the bytes between them. A variable of another type gives an empty string.
std::string TextOf(const File& file, const Variable& variable, const unsigned char* data) {
  if (variable.type != Type::Char) return {};
  std::string text;
  for (std::uint64_t k = 0; k < variable.count; ++k) {
    const char c = static_cast<char>(data[OffsetOf(file, variable, k)]);
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

}  // namespace valdix::netcdf

namespace valdix::netcdf {
namespace {

void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int shift = 56; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
// Pads the whole string, not the last item. The two agree because each item starts at a multiple
// of four, which anything appended to the output has to preserve.
void Pad(std::string& out) {
  while (out.size() % 4 != 0) out.push_back('\0');
}
void PutName(std::string& out, const std::string& name) {
  PutU32(out, static_cast<std::uint32_t>(name.size()));
  out += name;
  Pad(out);
}

// The limits are tested before the cast, since converting an out-of-range double to an integer is
// undefined. For int8, 300 becomes 127; NaN becomes 0. Under the default rounding mode halves go
// to the even neighbour, so 2.5 becomes 2.
template <typename T>
T Saturated(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

// Adds no padding, because the values of a variable are packed; the caller pads after the last
// one.
void PutValue(std::string& out, Type type, double v) {
  switch (type) {
    case Type::Byte:
      out.push_back(static_cast<char>(Saturated<std::int8_t>(v)));
      return;
    case Type::Char:
      out.push_back(static_cast<char>(Saturated<std::uint8_t>(v)));
      return;
    case Type::Short: {
      // The unsigned copy holds the two's complement bits: -2 is 0xFFFE and is written as FF, then
      // FE.
      const auto bits = static_cast<std::uint16_t>(Saturated<std::int16_t>(v));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits & 0xFF));
      return;
    }
    case Type::Int:
      PutU32(out, static_cast<std::uint32_t>(Saturated<std::int32_t>(v)));
      return;
    case Type::Float:
      PutU32(out, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
      return;
    case Type::Double:
      PutU64(out, std::bit_cast<std::uint64_t>(v));
      return;
  }
}

}  // namespace

// The index returned is the dimension id that AddVariable and AddTextVariable expect. A length of
// 0 is how the format marks the record dimension.
std::uint32_t Writer::AddDimension(std::string name, std::uint32_t length) {
  dims_.emplace_back(std::move(name), length);
  return static_cast<std::uint32_t>(dims_.size() - 1);
}

void Writer::AddGlobalText(std::string name, std::string_view text) {
  globals_.push_back({std::move(name), Type::Char, std::string(text), 0});
}

// Stores a single value. The type must be numeric, since Finish writes the text of a Char
// attribute and that is empty here.
void Writer::AddGlobalNumber(std::string name, Type type, double value) {
  globals_.push_back({std::move(name), type, {}, value});
}

// The number of values is not compared with the dimensions here; Finish cuts extra values and
// fills missing ones with zeros. The ids in dims must come from AddDimension, because Finish uses
// them unchecked.
std::size_t Writer::AddVariable(std::string name, Type type, std::vector<std::uint32_t> dims,
                                std::vector<double> values) {
  variables_.push_back({std::move(name), type, std::move(dims), {}, std::move(values), {}});
  return variables_.size() - 1;
}

std::size_t Writer::AddTextVariable(std::string name, std::vector<std::uint32_t> dims,
                                    std::string_view text) {
  variables_.push_back({std::move(name), Type::Char, std::move(dims), {}, {}, std::string(text)});
  return variables_.size() - 1;
}

// The index must be one returned by AddVariable or AddTextVariable; it is not checked.
void Writer::AddVariableText(std::size_t variable, std::string name, std::string_view text) {
  variables_[variable].attributes.push_back({std::move(name), Type::Char, std::string(text), 0});
}

void Writer::AddVariableNumber(std::size_t variable, std::string name, Type type, double value) {
  variables_[variable].attributes.push_back({std::move(name), type, {}, value});
}

// Changes nothing in the writer, so it can be called again, for example with the other version.
// The version goes into the signature byte as given; ParseHeader accepts 1 and 2.
std::string Writer::Finish(int version) const {
  const auto putAttributes = [](std::string& out, const std::vector<Attr>& list) {
    // An empty list is written as a zero tag and a zero count, the form that ListHead accepts as
    // absent.
    if (list.empty()) {
      PutU32(out, 0);
      PutU32(out, 0);
      return;
    }
    PutU32(out, kTagAttribute);
    PutU32(out, static_cast<std::uint32_t>(list.size()));
    for (const Attr& a : list) {
      PutName(out, a.name);
      PutU32(out, static_cast<std::uint32_t>(a.type));
      if (a.type == Type::Char) {
        PutU32(out, static_cast<std::uint32_t>(a.text.size()));
        out += a.text;
      } else {
        PutU32(out, 1);
        PutValue(out, a.type, a.value);
      }
      // A single short takes 2 bytes and gets 2 zeros. The count written before it does not
      // include the padding.
      Pad(out);
    }
  };
  // The size without padding. A variable without dimensions counts as one value.
  const auto sizeOf = [this](const Var& v) {
    std::uint64_t n = 1;
    for (const std::uint32_t d : v.dims) n *= dims_[d].second;
    return n * TypeSize(static_cast<std::int32_t>(v.type));
  };

  // The header is written twice: once to learn its size, then with the data offsets.
  std::vector<std::uint64_t> begins(variables_.size(), 0);
  std::string header;
  for (int pass = 0; pass < 2; ++pass) {
    header.clear();
    header += "CDF";
    header.push_back(static_cast<char>(version));
    PutU32(header, 0);  // no records
    if (dims_.empty()) {
      PutU32(header, 0);
      PutU32(header, 0);
    } else {
      PutU32(header, kTagDimension);
      PutU32(header, static_cast<std::uint32_t>(dims_.size()));
      for (const auto& [name, length] : dims_) {
        PutName(header, name);
        PutU32(header, length);
      }
    }
    putAttributes(header, globals_);
    if (variables_.empty()) {
      PutU32(header, 0);
      PutU32(header, 0);
    } else {
      PutU32(header, kTagVariable);
      PutU32(header, static_cast<std::uint32_t>(variables_.size()));
      for (std::size_t k = 0; k < variables_.size(); ++k) {
        const Var& v = variables_[k];
        PutName(header, v.name);
        PutU32(header, static_cast<std::uint32_t>(v.dims.size()));
        for (const std::uint32_t d : v.dims) PutU32(header, d);
        putAttributes(header, v.attributes);
        PutU32(header, static_cast<std::uint32_t>(v.type));
        // The size field has 32 bits, so a larger variable is written with the largest value that
        // fits.
        PutU32(header, static_cast<std::uint32_t>(std::min<std::uint64_t>(
                           Padded(sizeOf(v)), std::numeric_limits<std::uint32_t>::max())));
        // The field width must match what Parser reads for this version. Offsets that need more
        // than 32 bits call for version 2.
        if (version == 1) {
          PutU32(header, static_cast<std::uint32_t>(begins[k]));
        } else {
          PutU64(header, begins[k]);
        }
      }
    }
    // Data starts right after the header. If that is at 200 and the first variable holds three
    // shorts, it takes 6 bytes padded to 8 and the second begins at 208. The loop that writes the
    // data must keep this order and padding.
    std::uint64_t at = header.size();
    for (std::size_t k = 0; k < variables_.size(); ++k) {
      begins[k] = at;
      at += Padded(sizeOf(variables_[k]));
    }
  }
  std::string out = header;
  for (const Var& v : variables_) {
    const std::uint64_t size = sizeOf(v);
    const std::size_t start = out.size();
    if (v.type == Type::Char) {
      out +=
          v.text.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(size, v.text.size())));
    } else {
      // The size is a multiple of the value size, so the loop stops between values and never
      // partway through one.
      for (std::size_t k = 0; k < v.values.size() && out.size() - start < size; ++k) {
        PutValue(out, v.type, v.values[k]);
      }
    }
    // Fills up with zeros when too few values or too little text was given: 2 ints for a dimension
    // of 4 leave 8 zero bytes. The variable then has exactly the size its offset was computed
    // from.
    out.resize(start + static_cast<std::size_t>(size), '\0');
    Pad(out);
  }
  return out;
}

}  // namespace valdix::netcdf
