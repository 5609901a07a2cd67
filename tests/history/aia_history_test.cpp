// SPDX-License-Identifier: GPL-3.0-or-later
// The history record of exchange files: their format and where each description field came
// from travel with the run's entry; native files' entries stay as they always were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "calc/run.h"
#include "history/capture.h"
#include "history/record.h"
#include "report/trace.h"

namespace valdix {
namespace {

TEST(AiaHistory, FormatAndOriginsOfExchangeFilesOnly) {
  RunResult run;
  RecordOutcome native;
  native.path = "C:\\Data\\vial-1.chr";
  native.format = ChromFormat::Instrument;
  native.origins = {{"FlowRate", "file"}, {"Operator", "file"}};
  RecordOutcome exchange;
  exchange.path = "C:\\Data\\Образец 2.cdf";
  exchange.format = ChromFormat::Aia;
  exchange.origins = {{"FlowRate", "operator"}, {"Operator", "file"}};
  run.records = {native, exchange};
  const ReportTrace trace;
  const history::RunRecord record =
      history::CaptureRun(run, trace, AppSettings{}, "K-17", history::RecordContext{});
  ASSERT_EQ(record.descriptions.size(), 1U);
  EXPECT_EQ(record.descriptions[0].first, 1U);

  const std::string payload = history::RunPayload(record, 1, "");
  // The native file's entry has the keys it always had.
  const nlohmann::json files = nlohmann::json::parse(payload).at("files");
  EXPECT_FALSE(files.at(0).contains("format"));
  EXPECT_FALSE(files.at(0).contains("description"));
  EXPECT_EQ(files.at(1).at("description").at("FlowRate"), "operator");

  const std::optional<history::RunRecord> back = history::RunOfPayload(payload);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->descriptions.size(), 1U);
  EXPECT_EQ(back->descriptions[0].first, 1U);
  EXPECT_EQ(back->descriptions[0].second.format, "aia");
  EXPECT_EQ(back->descriptions[0].second.origins, exchange.origins);
}

}  // namespace
}  // namespace valdix
