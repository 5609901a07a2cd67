// SPDX-License-Identifier: GPL-3.0-or-later
// The AIA/ANDI exchange format: files made by netCDF's own ncgen from CDL text, decoded as
// ncdump decodes them, mapped onto the record, and damaged or odd files refused cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "chrom/netcdf_classic.h"
#include "support/chrom_writer.h"
#include "support/netcdf_tools.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

using testsupport::NcGen;
using testsupport::TempDir;

// Copies the stream buffer whole and in binary mode, so zero bytes and line ends reach the reader
// unchanged. A file that cannot be opened gives an empty string rather than an error.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Feeds the reader from memory, so a test can cut or patch the bytes without writing another file.
// The default factor of 0 stands for no factor from the operator, and the refusals of volts and of
// a missing unit depend on it.
ChromStatus ReadBytes(CHROM& record, const std::string& bytes, double signalFactor = 0) {
  return ReadAiaChromatogram(record, reinterpret_cast<const unsigned char*>(bytes.data()),
                             bytes.size(), signalFactor);
}

// A template-like export: description in global attributes, the vial as an attribute of the
// signal, a peak table, times in seconds with a delay of three intervals.
std::string Export(const std::string& ordinateType = "float", const std::string& unit = "mAU",
                   const std::string& extraGlobals = "", const std::string& extraVariables = "") {
  // The fourth ordinate, 1000, is the one the case tables check. Tests edit this text by searching
  // for exact pieces such as "1:12" or "UV 254nm", so a change of wording or spacing here has to
  // be followed there. Extra variables go in before the global attributes, and extra globals go in
  // after them.
  return R"(netcdf export {
dimensions:
  point_number = 8 ;
  peak_number = 2 ;
variables:
  double actual_sampling_interval ;
  double actual_delay_time ;
  )" + ordinateType +
         R"( ordinate_values(point_number) ;
    ordinate_values:autosampler_position = "1:12" ;
  float peak_retention_time(peak_number) ;
  float peak_area(peak_number) ;
)" + extraVariables +
         R"(
  :dataset_completeness = "C1+C2" ;
  :operator_name = "Иванова А.П." ;
  :sample_name = "Standard mix, lot 7" ;
  :injection_date_time_stamp = "20240315103015+0100" ;
  :sample_injection_volume = 20.f ;
  :detector_name = "UV 254nm" ;
  :detector_unit = ")" +
         unit + R"(" ;
  :retention_unit = "seconds" ;
  :company_method_name = "SST paracetamol" ;
)" + extraGlobals +
         R"(
data:
  actual_sampling_interval = 0.5 ;
  actual_delay_time = 1.5 ;
  ordinate_values = 0, 1, 2.5, 1000, -1, 0.0153, 3, 4 ;
  peak_retention_time = 2, 3 ;
  peak_area = 10, 20 ;
}
)";
}

class AiaTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running, so no test calls ncgen on a
  // machine without it.
  void SetUp() override {
    if (!testsupport::NetcdfToolsPresent()) GTEST_SKIP() << "ncgen/ncdump not installed";
  }
  // The counter gives each file of a test its own name, so one test can build many. The check is
  // an EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
  // the empty path makes Bytes return an empty string.
  std::string Make(const std::string& cdl, const std::string& kind = "classic") {
    const auto path = NcGen(dir_.path().string(), "f" + std::to_string(count_++), cdl, kind);
    EXPECT_TRUE(path.has_value()) << cdl;
    return path.value_or("");
  }
  TempDir dir_;
  int count_ = 0;
};

TEST_F(AiaTest, MapsTheTemplateOntoTheRecord) {
  // Both kinds must give the same record, although their headers differ in the width of the data
  // offsets: 32 bits in classic, 64 bits in the other.
  for (const std::string kind : {"classic", "64-bit-offset"}) {
    SCOPED_TRACE(kind);
    CHROM record;
    ASSERT_EQ(ReadBytes(record, Bytes(Make(Export(), kind))), kStatusLoaded)
        << record.statusDetail.English();
    EXPECT_EQ(record.format, ChromFormat::Aia);
    EXPECT_EQ(record.channelCount, 1);
    EXPECT_EQ(record.wavelengths[0], 254);
    ASSERT_EQ(record.sampleCount, 8);
    // mAU to 1/65536 AU, to the nearest unit: 1 mAU is 65.536 units.
    const std::vector<std::int32_t> expected = {0, 66, 164, 65536, -66, 1, 197, 262};
    // The rounding works both ways: 2.5 mAU is 163.84 units and becomes 164, 4 mAU is 262.144 and
    // becomes 262, and -1 mAU is -65.536 and becomes -66. The small 0.0153 mAU is 1.003 units and
    // becomes 1.
    EXPECT_EQ(record.samples, expected);
    // The step is held in minutes, so 0.5 s is 500 / 60000. The comparison is exact: a different
    // order of divisions that changes the last bit fails here.
    EXPECT_EQ(record.timeStep, 500.0 / 60000.0);  // as 500 ms stamps give it
    // The delay is counted in sampling intervals, not in time: 1.5 s / 0.5 s = 3.
    EXPECT_EQ(record.startScan, 3.0);
    // Of the position "1:12" only the part after the colon becomes the vial.
    EXPECT_EQ(record.vial, 12);
    EXPECT_EQ(record.sampleVolume, 20);
    EXPECT_EQ(record.operatorName, "Иванова А.П.");
    EXPECT_EQ(record.sampleName, "Standard mix, lot 7");
    EXPECT_EQ(record.methodName, "SST paracetamol");
    EXPECT_EQ(record.runDate.year, 2024);
    EXPECT_EQ(record.runDate.month, 3);
    EXPECT_EQ(record.runDate.day, 15);
    // The hour stays as written in the stamp. The offset +0100 is not applied, or this would be 9.
    EXPECT_EQ(record.runTime.hour, 10);
    EXPECT_EQ(record.runTime.minute, 30);
    EXPECT_EQ(record.runTime.second, 15);
    EXPECT_EQ(record.flowRate, 0);  // the format has none
    EXPECT_FALSE(record.HasCompleteDescription());
    ASSERT_EQ(record.filePeaks.size(), 2U);
    // Peak times go from seconds to minutes like the time step, while the area below is kept as
    // the file has it and does not get the signal's scaling.
    EXPECT_DOUBLE_EQ(record.filePeaks[1].retentionTime, 3.0 / 60.0);
    EXPECT_EQ(record.filePeaks[1].area, 20.0);
    EXPECT_EQ(record.Origin(DescriptionField::Wavelength), FieldOrigin::File);
    EXPECT_EQ(record.Origin(DescriptionField::Operator), FieldOrigin::File);
    // A zero flow rate alone could be taken for a value that was read; the origin None tells that
    // the file gave nothing.
    EXPECT_EQ(record.Origin(DescriptionField::FlowRate), FieldOrigin::None);
  }
}

// Each row changes one thing of the export and states what the record then holds.
TEST_F(AiaTest, UnitsTimesAndNames) {
  struct Case {
    const char* what;
    std::string cdl;
    std::int32_t sample3;  // the value written as 1000
    double timeStep;
    std::int32_t wavelength;
    std::int32_t vial;
  };
  // Replaces the first match only, and takes the text by value so that calls can be nested to
  // change two things. If the piece is not found, replace throws std::out_of_range, so a row
  // cannot quietly run on the unchanged export.
  const auto with = [](const std::string& from, const std::string& to, std::string cdl) {
    cdl.replace(cdl.find(from), from.size(), to);
    return cdl;
  };
  const double halfSecond = 500.0 / 60000.0;
  // Worked values for the sample written as 1000: in AU it is 1000 * 65536 = 65536000; in µAU it
  // is 1 mAU, so 66; with a scale factor of 0.5 it is 500 AU, so 32768000. It is a whole number,
  // so the short and int exports hold it exactly. In the minutes row the interval of 0.5 is
  // already the time step. A wavelength of 220.5 is cut to 220, and the position "A7" gives vial
  // 7.
  const std::vector<Case> cases = {
      {"AU", Export("double", "AU"), 65536000, halfSecond, 254, 12},
      {"micro sign", Export("double", "µAU"), 66, halfSecond, 254, 12},
      {"uAU", Export("double", "uAU"), 66, halfSecond, 254, 12},
      {"short with a scale factor",
       with("ordinate_values:autosampler_position",
            "ordinate_values:scale_factor = 0.5 ;\n    ordinate_values:autosampler_position",
            Export("short", "AU")),
       32768000, halfSecond, 254, 12},
      {"minutes", with("\"seconds\"", "\"minutes\"", Export("int", "AU")), 65536000, 0.5, 254, 12},
      {"plural unit names",
       with(":retention_unit", ":retention_units",
            with(":detector_unit", ":detector_units", Export("double", "AU"))),
       65536000, halfSecond, 254, 12},
      {"wavelength with a space", with("UV 254nm", "254 nm", Export()), 65536, halfSecond, 254, 12},
      {"wavelength in the method",
       with(":detector_name = \"UV 254nm\"", ":detection_method_name = \"DAD 220.5nm\"", Export()),
       65536, halfSecond, 220, 12},
      {"no wavelength", with("UV 254nm", "UV detector", Export()), 65536, halfSecond, 0, 12},
      {"row and column", with("1:12", "A7", Export()), 65536, halfSecond, 254, 7},
      {"global position",
       with("    ordinate_values:autosampler_position = \"1:12\" ;\n", "",
            Export("float", "mAU", ":autosampler_position = \"3\" ;")),
       65536, halfSecond, 254, 3},
      {"no vial", with("1:12", "", Export()), 65536, halfSecond, 254, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHROM record;
    // ASSERT leaves the whole test, so the rows after a file that does not load are not run; the
    // trace names the row that stopped it.
    ASSERT_EQ(ReadBytes(record, Bytes(Make(c.cdl))), kStatusLoaded)
        << record.statusDetail.English();
    // Has to come before samples[3] is read, since a shorter signal would make that index invalid.
    ASSERT_EQ(record.sampleCount, 8);
    EXPECT_EQ(record.samples[3], c.sample3);
    EXPECT_EQ(record.timeStep, c.timeStep);
    EXPECT_EQ(record.wavelengths[0], c.wavelength);
    EXPECT_EQ(record.vial, c.vial);
  }
}

// The header decoder against ncdump: every dimension, attribute and variable value of a file
// with all six types, a record dimension with two record variables (padded records) and
// texts that fill their padding or not.
TEST_F(AiaTest, DecodesAsNcdumpDoes) {
  // The values sit at the edges of their types, so a lost sign or a wrong width shows. The records
  // are four: rs has one value in each and rd has three, which makes the twelve values. One rs
  // value takes two bytes and needs two more as padding before rd, so a wrong record stride spoils
  // the values from there on.
  const std::string cdl = R"(netcdf all {
dimensions:
  n = 3 ;
  len = 5 ;
  t = UNLIMITED ;
variables:
  byte b(n) ;
  short s(n) ;
    s:scale = 3s ;
  int i(n) ;
  float f(n) ;
    f:range = 1.5f, -2.25f ;
  double d(n) ;
  char c(len) ;
  short rs(t) ;
  double rd(t, n) ;
  :text4 = "abcd" ;
  :text3 = "abc" ;
  :number = 2.5 ;
  :ints = 1, -2, 3 ;
data:
  b = -128, 0, 127 ;
  s = -32768, 5, 32767 ;
  i = -2147483640, 7, 2147483647 ;
  f = 1.5, -0.1, 3.4e38 ;
  d = 0.1, -1e-300, 1e300 ;
  c = "hello" ;
  rs = 1, 2, 3, 4 ;
  rd = 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 ;
}
)";
  for (const std::string kind : {"classic", "64-bit-offset"}) {
    SCOPED_TRACE(kind);
    const std::string path = Make(cdl, kind);
    const std::string bytes = Bytes(path);
    netcdf::File file;
    TypedText problem;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ASSERT_EQ(netcdf::ParseHeader(data, bytes.size(), file, problem), netcdf::Outcome::Parsed)
        << problem.English();
    // The fourth byte of the signature is 1 for classic and 2 for 64-bit offsets, and it decides
    // how wide each variable's begin field is.
    EXPECT_EQ(file.version, kind == "classic" ? 1 : 2);
    int status = 0;
    const std::string dump = testsupport::NcDump(path, status);
    ASSERT_EQ(status, 0) << dump;
    // For the record dimension ncdump prints the current number of records in a comment, here "(4
    // currently)". The parsed length must therefore be the record count, not the 0 that the header
    // stores for an unlimited dimension.
    for (const netcdf::Dimension& d : file.dims) {
      const std::string line = d.record ? "\t" + d.name + " = UNLIMITED ; // (" +
                                              std::to_string(d.length) + " currently)"
                                        : "\t" + d.name + " = " + std::to_string(d.length) + " ;";
      EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
    ASSERT_EQ(file.variables.size(), 8U);
    for (const netcdf::Variable& v : file.variables) {
      SCOPED_TRACE(v.name);
      // ncdump prints char data as a quoted string, not as a list of numbers, so c is compared as
      // text and leaves the loop early.
      if (v.type == netcdf::Type::Char) {
        EXPECT_EQ(netcdf::TextOf(file, v, data), "hello");
        continue;
      }
      const std::vector<double> expected = testsupport::NcDumpValues(dump, v.name);
      // The counts must agree before the loop indexes expected. For a record variable the count
      // covers all records: 4 * 3 = 12 for rd.
      ASSERT_EQ(expected.size(), v.count);
      for (std::uint64_t k = 0; k < v.count; ++k) {
        // The index k is flat and runs through the records in order. For rd, k = 3 is the first
        // value of the second record and must give 4, although rs values lie between the records
        // in the file.
        const double value = netcdf::ValueAt(file, v, data, k);
        // ncdump prints floats to 9 digits, doubles to 17: both round-trip exactly.
        if (v.type == netcdf::Type::Float) {
          // A stored -0.1f widened to double is not the double that the printed digits give, so
          // both sides are narrowed to float before they are compared.
          EXPECT_EQ(static_cast<float>(value), static_cast<float>(expected[k])) << k;
        } else {
          EXPECT_EQ(value, expected[k]) << k;
        }
      }
    }
    EXPECT_EQ(file.FindGlobal("text4")->Text(), "abcd");
    // Three characters are stored with one padding byte, which must not show up in the text.
    EXPECT_EQ(file.FindGlobal("text3")->Text(), "abc");
    double value = 0;
    // Number takes a zero-based index, so 2 selects the third of the values 1, -2, 3.
    ASSERT_TRUE(file.FindGlobal("ints")->Number(2, value));
    EXPECT_EQ(value, 3.0);
    ASSERT_TRUE(file.FindVariable("f")->FindAttribute("range")->Number(1, value));
    EXPECT_EQ(value, -2.25);
    EXPECT_NE(dump.find("\t\ts:scale = 3s ;"), std::string::npos);
  }
}

// Offset of the four bytes after the (padded) name that first follows from in the header.
std::size_t AfterName(const std::string& bytes, const std::string& name, std::size_t from = 0) {
  // The search is for raw bytes and takes the first match. The header lists dimensions, then
  // global attributes, then variables, so a name used in two places is found in the earlier one.
  const std::size_t at = bytes.find(name, from);
  if (at == std::string::npos) return std::string::npos;
  // Names are padded to a multiple of four: "peak_area" has 9 characters and takes (9 + 3) / 4 * 4
  // = 12 bytes.
  return at + (name.size() + 3) / 4 * 4;
}

// Header numbers are stored with the high byte first. The four bytes are overwritten in place, so
// the file keeps its length and all later offsets still hold.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k)
    bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (24 - 8 * k));
}

TEST_F(AiaTest, DamagedAndOddFilesGiveCleanStatuses) {
  const std::string good = Bytes(Make(Export()));
  netcdf::File file;
  TypedText problem;
  // The undamaged file must parse first; otherwise the refusals below could come from the file
  // itself and not from the damage.
  ASSERT_EQ(netcdf::ParseHeader(reinterpret_cast<const unsigned char*>(good.data()), good.size(),
                                file, problem),
            netcdf::Outcome::Parsed);
  // Cut at every byte up to the end of the data: never loaded, always a reason.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    CHROM record;
    const ChromStatus status = ReadBytes(record, good.substr(0, cut));
    // ASSERT stops at the first bad cut, so that one fault does not report a failure for every
    // byte of the file.
    ASSERT_TRUE(status == kStatusRefused || status == kStatusUnknownFormat) << cut;
    // With fewer than four bytes the signature is incomplete and no reason is required.
    if (cut >= 4) {
      EXPECT_FALSE(record.statusDetail.empty()) << cut;
    }
  }

  struct Case {
    const char* what;
    std::string bytes;
    std::string detail;  // a part of the reason given
  };
  // The extra offset counts from the end of the padded name. An attribute has its type there and
  // its value count at 4. A variable has its number of dimensions, the dimension ids, the
  // attribute list (8 bytes when empty), type, size and begin. For peak_area, with one dimension
  // and no attributes, begin is therefore at 4 + 4 + 8 + 4 + 4 = 24; for the scalar interval the
  // type is at 4 + 8 = 12.
  const auto patched = [&](const std::string& name, std::size_t extra, std::uint32_t value) {
    std::string bytes = good;
    PutBigEndian(bytes, AfterName(bytes, name) + extra, value);
    return bytes;
  };
  // The list starts with a four-byte tag, then the number of dimensions at +4 and the length of
  // the first name at +8.
  const std::size_t dimList = 8;  // after the signature and the record count
  // Only the signature is real and the rest is zeros, so the reason has to be found from the first
  // bytes alone.
  std::string hdf = "\x89HDF\r\n\x1a\n";
  hdf.resize(512, '\0');
  std::string version3 = good;
  version3[3] = '\x03';
  std::string cdf5 = good;
  cdf5[3] = '\x05';
  const std::vector<Case> cases = {
      {"huge dimension", patched("point_number", 0, 0x7FFFFFFF), "more values than the file holds"},
      {"dimension count",
       [&] {
         std::string b = good;
         // The largest 32-bit count must be refused by comparing it with the size of the file,
         // before anything is allocated or looped over on its word.
         PutBigEndian(b, dimList + 4, 0xFFFFFFFF);
         return b;
       }(),
       "more than the file holds"},
      {"name length",
       [&] {
         std::string b = good;
         PutBigEndian(b, dimList + 8, 0xFFFFFFF0);
         return b;
       }(),
       "ends inside a dimension"},
      {"attribute count", patched("dataset_completeness", 4, 0x7FFFFFFF), "ends inside"},
      {"variable begin", patched("peak_area", 24, 0x7FFFFFF0), "past the end of the file"},
      {"unknown dimension id", patched("ordinate_values", 4, 9), "names the dimension 9"},
      {"unknown type", patched("actual_sampling_interval", 12, 9), "unknown type 9"},
      {"version 3", version3, "version byte is 3"},
      {"CDF-5", cdf5, "CDF-5"},
      {"netCDF-4 signature", hdf, "netCDF-4 files are not supported; export as netCDF classic"},
      {"text signal",
       Bytes(Make(R"(netcdf t { dimensions: n = 2 ; variables: char ordinate_values(n) ;
        double actual_sampling_interval ; :detector_unit = "AU" ; data: ordinate_values = "ab" ; actual_sampling_interval = 1 ; })")),
       "ordinate_values holds text"},
      {"no signal",
       Bytes(Make("netcdf t { variables: double actual_sampling_interval ; data: "
                  "actual_sampling_interval = 1 ; }")),
       "no ordinate_values"},
      {"interval as text",
       Bytes(Make(R"(netcdf t { dimensions: n = 2 ; variables: float ordinate_values(n) ;
        :actual_sampling_interval = "fast" ; :detector_unit = "AU" ; data: ordinate_values = 1, 2 ; })")),
       "actual_sampling_interval"},
      {"no interval",
       Bytes(Make(R"(netcdf t { dimensions: n = 2 ; variables: float ordinate_values(n) ;
        :detector_unit = "AU" ; data: ordinate_values = 1, 2 ; })")),
       "actual_sampling_interval"},
      {"volts", Bytes(Make(Export("float", "mV"))), "\"mV\" is no absorbance"},
      {"no unit", Bytes(Make(Export("float", ""))), "SignalFactor in AU per file unit"},
      {"numeric unit",
       [&] {
         std::string cdl = Export("float", "AU");
         // The 21 characters are exactly :detector_unit = "AU", without the closing semicolon, so
         // the CDL stays valid and the unit becomes a number in place of text.
         cdl.replace(cdl.find(":detector_unit = \"AU\""), 21, ":detector_unit = 1");
         return Bytes(Make(cdl));
       }(),
       "is no absorbance"},
      {"not uniform", Bytes(Make(Export("float", "AU", ":uniform_sampling_flag = \"N\" ;"))),
       "uniform_sampling_flag N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHROM record;
    // EXPECT lets the remaining rows run after a failure, as each row is independent of the
    // others.
    EXPECT_EQ(ReadBytes(record, c.bytes), kStatusRefused);
    EXPECT_NE(record.statusDetail.English().find(c.detail), std::string::npos)
        << record.statusDetail.English();
    // A refusal must leave no partly read signal behind, even when the fault is found late.
    EXPECT_TRUE(record.samples.empty());
  }
}

TEST_F(AiaTest, OddButValidFiles) {
  // A record dimension with no records: a signal of no samples.
  CHROM empty;
  // No samples is a valid result here and loads, unlike a file without ordinate_values, which is
  // refused.
  EXPECT_EQ(ReadBytes(empty, Bytes(Make(R"(netcdf t { dimensions: t = UNLIMITED ; variables:
    float ordinate_values(t) ; double actual_sampling_interval ; :detector_unit = "AU" ;
    data: actual_sampling_interval = 0.1 ; })"))),
            kStatusLoaded);
  EXPECT_EQ(empty.sampleCount, 0);

  // The signal as a record variable, the interval as a global attribute.
  CHROM records;
  // The interval is accepted as a global attribute as well as a variable. The values 1, 2, 3 AU
  // become multiples of 65536.
  ASSERT_EQ(ReadBytes(records, Bytes(Make(R"(netcdf t { dimensions: t = UNLIMITED ; variables:
    double ordinate_values(t) ; :actual_sampling_interval = 0.2 ; :detector_unit = "AU" ;
    data: ordinate_values = 1, 2, 3 ; })"))),
            kStatusLoaded);
  EXPECT_EQ(records.samples, (std::vector<std::int32_t>{65536, 131072, 196608}));

  // Volts with the operator's factor to AU.
  CHROM volts;
  // The factor is in AU per file unit: 1000 V * 0.5 = 500 AU, and 500 * 65536 = 32768000. Without
  // a factor a voltage signal is refused, as the "volts" row above shows.
  ASSERT_EQ(ReadBytes(volts, Bytes(Make(Export("double", "V"))), 0.5), kStatusLoaded);
  EXPECT_EQ(volts.samples[3], 32768000);
  EXPECT_EQ(volts.Origin(DescriptionField::SignalFactor), FieldOrigin::Operator);

  // A real netCDF-4 file, where ncgen can make one.
  if (const auto nc4 = NcGen(dir_.path().string(), "nc4", Export(), "netCDF-4")) {
    CHROM record;
    EXPECT_EQ(ReadBytes(record, Bytes(*nc4)), kStatusRefused);
    EXPECT_EQ(record.statusDetail.English(),
              "netCDF-4 files are not supported; export as netCDF classic");
  }
}

// Loading finds the format by content, whatever the name says, and an empty file is in no
// format.
TEST_F(AiaTest, RecognisedByContent) {
  // The name carries the extension that the archive tests use, plus a space and Cyrillic letters,
  // so neither the extension nor a plain ASCII path can be what makes it load.
  const std::string named = dir_.File("Образец 1.chr");
  testsupport::WriteFile(named, Bytes(Make(Export("float", "AU"))));
  DetectionSettings settings;
  settings.wavelength = 254;
  settings.numberOfPeaks = 0;
  // This constructor loads the file itself, so the status can be checked at once.
  CHROM record(named, settings);
  EXPECT_EQ(record.status, kStatusLoaded) << record.statusDetail.English();
  EXPECT_EQ(record.format, ChromFormat::Aia);

  // The reverse of the case above: the extension suggests netCDF, but with no content the status
  // must be unknown format, not refused.
  const std::string empty = dir_.File("empty.cdf");
  testsupport::WriteFile(empty, "");
  CHROM none(empty, settings);
  EXPECT_EQ(none.status, kStatusUnknownFormat);
}

}  // namespace
}  // namespace valdix
