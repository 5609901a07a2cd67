// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/long_texts.h"

namespace valdix::testsupport {

// Fills a report document with long but mutually consistent texts. LongTextDocument starts from
// the document that ReportDocument::FromDesign returns and sets its memos by name, and LongPath
// supplies the file paths among them. LongPath strings folder names together until the directory
// part is long enough, cuts that part to size and appends the name, which therefore stays whole.
// Its length must be at least name.size() + 2, so that one character of directory is left.
std::string LongPath(const std::string& name, std::size_t length) {
  static const char* const kFolders[] = {
      "Laboratory_QC", "HPLC-Brelvatron",    "Validation.2024", "Instrument_BRK17-2024-000123",
      "Detector-UV",   "Repeatability_runs", "operator.ivanova"};
  std::string path = "/srv/data";
  for (std::size_t i = 0; path.size() + name.size() + 1 < length; ++i) {
    path += "/";
    path += kFolders[i % std::size(kFolders)];
  }
  // The loop stops at or past the wanted size, so this only shortens. For the 10-byte name
  // vial-1.chr and length 250 it leaves 239 bytes; the slash and the name make up the rest.
  path.resize(length - name.size() - 1);
  // A cut just behind a slash would give a double slash in the result; replacing the character
  // keeps the length.
  if (path.back() == '/') path.back() = 'x';
  return path + "/" + name;
}

ReportDocument LongTextDocument() {
  ReportDocument d = ReportDocument::FromDesign();
  const std::string serial = "BRK17-2024-000123";
  d.SetMemoText("SN", serial);
  d.SetMemoText("SN1", "BRK17-2024-000123/CAL-REV-07-LAB");  // 32 characters
  // The path takes 250 bytes and the suffix 24, so this memo holds 274.
  d.SetMemoText("rptDriftFile", LongPath("zero_signal_254nm.det") + "  got: 4/20/2016 5:13 AM");
  d.SetMemoText("rptPerson",
                "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xB0-\xD0\x9F\xD0\xB5"
                "\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0 A. S., senior metrologist of the "
                "chromatography laboratory");
  d.SetMemoText("rptDriftWave", "254");
  d.SetMemoText("rptMeasurementTime", "0.28");
  d.SetMemoText("rptDetectorRegime", "Two-beams ");
  d.SetMemoText("dp19",
                "Drift<5*10<sup>-5</sup>, Noise<1*10<sup>-4</sup> Both in double beam mode.");
  // The size of this drift, 1.53*10^-4, is above the 5*10^-5 limit in dp19, while the noise below,
  // 3.06*10^-5, is under its 1*10^-4. The two results and the conclusion follow from that, so
  // change them together.
  d.SetMemoText("rptDrift", "-1.53*10<sup>-4</sup> \xC2\xB1 6.12*10<sup>-5</sup>");
  d.SetMemoText("rptNoise", "3.06*10<sup>-5</sup>");
  d.SetMemoText("rptDriftResult", "FAILED!");
  d.SetMemoText("rptNoiseResult", "OK!");
  d.SetMemoText("Conclusion", "Using of the Detector is prohibited");
  d.SetMemoText("dp27", "The report created by the program Valdix, ver. 1.2.0.1");

  d.SetMemoText("ad_eval_date", "2016/4/20 9:5");
  // Hostile as well as long: the writers escape what the layout broke and shrank.
  d.SetMemoText("rptPerson1",
                "Ivanova-Petrova <script>alert(1)</script> & {\\field{\\*\\fldinst HYPERLINK "
                "\"x\"}} Anna Sergeevna, senior metrologist");
  d.SetMemoText("rptSampleVolume", "20ul");
  d.SetMemoText("rptSampleName", "Caffeine 5ug/ml");
  d.SetMemoText("Probe", "Caffeine 5ug/ml");
  d.SetMemoText("vials", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
  d.SetMemoText("rptColumn",
                "Zorbax Eclipse Plus C18 4.6x150 mm 3.5um S/N USXB012345 with guard "
                "cartridge C18 4.6x12.5 mm");
  d.SetMemoText("rptTemperature", "40<sup>o</sup>C");
  d.SetMemoText("rptWaveCalc", "254");
  d.SetMemoText("Cell", "Upper cell");
  d.SetMemoText("Mode", "Two-beams ");
  d.SetMemoText("adr35", ", meas.Time: 0.28 s");
  // The newline puts two eluents into one memo.
  d.SetMemoText("rptEluentName",
                "Acetonitrile/water 60:40 (v/v) with 0.1% trifluoroacetic acid, filtered "
                "and degassed\nMethanol HPLC gradient grade");
  d.SetMemoText("gt0V", "0");
  d.SetMemoText("gt0B", "5");
  d.SetMemoText("gt0F", "100");
  d.SetMemoText("gt1V", "500");
  d.SetMemoText("gt1B", "95");
  d.SetMemoText("gt1F", "100");
  d.SetMemoText("rptPressure", "12.5");
  // One row per peak, in the column order the loop reads: rptT, rptSKOT, rptArea, rptSKOArea.
  const char* values[][4] = {{"2.296", "0.412", "46.970", "0.815"},
                             {"4.105", "0.298", "47.100", "0.640"},
                             {"17.532", "0.205", "1012.003", "0.977"}};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    d.SetMemoText("rptT" + n, values[k][0]);
    d.SetMemoText("rptSKOT" + n, values[k][1]);
    d.SetMemoText("rptArea" + n, values[k][2]);
    d.SetMemoText("rptSKOArea" + n, values[k][3]);
  }
  // The totals match the rows above: the areas 46.970 + 47.100 + 1012.003 add up to 1106.073, and
  // 0.305 and 0.811 are the means of the two deviation columns.
  d.SetMemoText("rptArea", "1106.073");
  d.SetMemoText("rptSKOT", "0.305");
  d.SetMemoText("rptSKOArea", "0.811");
  std::string used;
  // Each path is 250 bytes whatever the digits in its name, so with the newlines the list comes to
  // 15 * 251 = 3765 bytes.
  for (int i = 1; i <= 15; ++i) used += LongPath("vial-" + std::to_string(i) + ".chr") + "\n";
  d.SetMemoText("rptUsedChrs", "15");
  d.SetMemoText("UsedFiles", used);
  d.SetMemoText("adr22", "Fixed technical requirements: </b> SDT<1%,  SDS<1%");
  d.SetMemoText("rptSKOAreaResult", "Signal standard deviation test completed successfully!");
  d.SetMemoText("rptSKOTimeResult",
                "Retention time standard deviation test completed successfully!");
  d.SetMemoText("SD_conclusion", "Device is READY to use");
  d.SetMemoText("adr31", "The report created by the program Valdix, ver. 1.2.0.1");
  return d;
}

}  // namespace valdix::testsupport
