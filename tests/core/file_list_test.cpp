// SPDX-License-Identifier: GPL-3.0-or-later
// The file-list rules that the desktop program and the command-line tool share.
#include "calc/file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/string_table.h"

namespace valdix {
namespace {

TEST(FoldCase, LettersOfTheLaboratoriesScriptsFoldBytesThatAreNoLetterStay) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const Case cases[] = {
      {"D:\\K-TRACE\\Data\\RUN1.CHR", "d:\\k-trace\\data\\run1.chr"},
      {"Run-\xD0\x9F.CHR", "run-\xD0\xBF.chr"},  // ASCII before and after a letter that folds
      // Cyrillic, with Ё and the letters of Ukrainian and Belarusian.
      {"\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x91\xD0\x90 \xD0\x81\xD0\x96 \xD0\x87\xD0\x8E\xD0\x84",
       "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0 \xD1\x91\xD0\xB6 \xD1\x97\xD1\x9E\xD1\x94"},
      {"\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0", "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0"},
      // Latin-1 and Latin Extended-A: Ä Ø Þ, the sign × and ß unchanged; Ł Ž Ÿ.
      {"\xC3\x84\xC3\x98\xC3\x9E\xC3\x97\xC3\x9F", "\xC3\xA4\xC3\xB8\xC3\xBE\xC3\x97\xC3\x9F"},
      {"\xC5\x81\xC5\xBD\xC5\xB8", "\xC5\x82\xC5\xBE\xC3\xBF"},
      {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},  // Greek
      // Bytes that are not UTF-8, and a three-byte character, stay as they are.
      {"\xC0\xFF\xD0", "\xC0\xFF\xD0"},
      {"\xD0"
       "A\xD0\x9F",
       "\xD0"
       "a\xD0\xBF"},  // a lead byte without its continuation
      {"\xE2\x84\xA6 ok", "\xE2\x84\xA6 ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

TEST(FileList, DuplicatesInAnyCaseAndASecondDetectorAreRefusedInSelectionOrder) {
  const std::string folder = "D:\\\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5\\";  // Данные
  const std::string upperFolder = "D:\\\xD0\x94\xD0\x90\xD0\x9D\xD0\x9D\xD0\xAB\xD0\x95\\";
  std::vector<std::string> list = {folder + "a.chr"};
  // A path listed in other letter case, a path twice in the selection, two detector files.
  const std::vector<std::string> selection = {upperFolder + "A.CHR", folder + "zero.DET",
                                              folder + "b.chr",      folder + "B.chr",
                                              folder + "second.det", folder + "notes.txt"};
  const std::string warning = AddToFileList(list, selection);
  EXPECT_EQ(list, (std::vector<std::string>{folder + "a.chr", folder + "zero.DET", folder + "b.chr",
                                            folder + "notes.txt"}));
  EXPECT_EQ(warning, Str(StrId::RepeatedFilesIgnored) + Str(StrId::OnlyOneDetector));

  // Only one kind refused: only its sentence; nothing refused: no warning.
  std::vector<std::string> more = list;
  EXPECT_EQ(AddToFileList(more, {folder + "other.det"}), Str(StrId::OnlyOneDetector));
  EXPECT_EQ(AddToFileList(more, {folder + "ZERO.det"}), Str(StrId::RepeatedFilesIgnored));
  EXPECT_EQ(AddToFileList(more, {folder + "c.chr"}), "");
  EXPECT_EQ(more.size(), list.size() + 1);

  const FileListAddition addition = ChooseFilesToAdd({}, {"x.det", "y.det", "x.DET", "z.chr"});
  EXPECT_EQ(addition.accepted, (std::vector<std::size_t>{0, 3}));
  EXPECT_TRUE(addition.duplicateSeen);
  EXPECT_TRUE(addition.extraDetectorSeen);
  // A refused detector file is not listed, so the same name again is refused as a detector.
  const FileListAddition again = ChooseFilesToAdd({"x.det"}, {"y.det", "Y.DET", "z.chr"});
  EXPECT_EQ(again.accepted, (std::vector<std::size_t>{2}));
  EXPECT_FALSE(again.duplicateSeen);
  EXPECT_TRUE(again.extraDetectorSeen);

  // Moving the selection out gives the same list as copying it.
  std::vector<std::string> copied = {folder + "a.chr"};
  std::vector<std::string> moved = copied;
  std::vector<std::string> taken = selection;
  EXPECT_EQ(AddToFileList(moved, std::move(taken)), AddToFileList(copied, selection));
  EXPECT_EQ(moved, copied);
}

TEST(FileList, DetectorFileByItsLastFourCharacters) {
  for (const char* yes : {"RUN.DET", "a.det", "\xD0\xBD\xD0\xBE\xD0\xBB\xD1\x8C.Det", ".det"}) {
    EXPECT_TRUE(IsDetectorFileName(yes)) << yes;
  }
  for (const char* no : {"det", "a.det ", "a.detx", "a.chr", "adet", ""}) {
    EXPECT_FALSE(IsDetectorFileName(no)) << no;
  }
}

}  // namespace
}  // namespace valdix
