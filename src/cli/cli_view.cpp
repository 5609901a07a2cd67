// The recording main window of the command-line tool and the file-list rules it applies.
#include <cstdio>

#include "base/ascii.h"
#include "base/string_table.h"
#include "cli/cli.h"
#include "platform/regional.h"

namespace valdix::cli {
namespace {

bool EqualsIgnoringCase(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsDetectorFile(const std::string& path) {
  if (path.size() < 4) return false;
  const char* det = ".det";
  for (std::size_t i = 0; i < 4; ++i) {
    if (LowerAscii(path[path.size() - 4 + i]) != det[i]) return false;
  }
  return true;
}

}  // namespace

void PrintError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::string AddToFileList(std::vector<std::string>& list, const QStringList& selection) {
  bool duplicateSeen = false;
  bool extraDetectorSeen = false;
  for (const QString& entry : selection) {
    const std::string path = entry.toStdString();
    bool listed = false;
    for (const std::string& other : list) {
      listed = listed || EqualsIgnoringCase(QString::fromStdString(other), entry);
    }
    if (listed) {
      duplicateSeen = true;
      continue;
    }
    if (IsDetectorFile(path)) {
      bool haveDetector = false;
      for (const std::string& other : list) haveDetector = haveDetector || IsDetectorFile(other);
      if (haveDetector) {
        extraDetectorSeen = true;
        continue;
      }
    }
    list.push_back(path);
  }
  return (duplicateSeen ? Str(StrId::RepeatedFilesIgnored) : std::string()) +
         (extraDetectorSeen ? Str(StrId::OnlyOneDetector) : std::string());
}

std::string CliView::FileTimeText(const std::string& path) const {
  return valdix::FileTimeText(path);
}

void CliView::ShowMessage(const std::string& text) {
  messages.push_back(text);
  PrintError(text);
}

void CliView::RecordLoaded(int, const CHROM& record) {
  LoadedFile file;
  file.path = record.fileName;
  file.status = record.status;
  file.vial = record.vial;
  file.peakCount = record.peakCount;
  file.peaks = record.peaks;
  file.channelCount = record.channelCount;
  file.sampleCount = record.sampleCount;
  file.timeStep = record.timeStep;
  loaded.push_back(std::move(file));
}

std::string CliView::Cell(int row, int column) const {
  const auto it = cells.find({row, column});
  return it == cells.end() ? std::string() : it->second;
}

}  // namespace valdix::cli
