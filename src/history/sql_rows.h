// SPDX-License-Identifier: GPL-3.0-or-later
// What the two back ends share: the table layout, and an entry's columns in and out of a row
// through small adapters over each library's parameter and result calls.
#pragma once

#include <cstdint>
#include <string>

#include "history/record.h"

namespace valdix::history::sql {

// The columns ReadEntry reads, in its order: kSelect, then kFull for the whole entry (a listing
// puts its own three columns in kFull's place).
inline constexpr const char* kSelect =
    "SELECT id, serial_number, seq, kind, recorded_utc, user_name, host_name,"
    " drift, drift_limit, drift_failed, noise, noise_limit, noise_failed,"
    " rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed,"
    " ref_hash, report_sha256,";
inline constexpr const char* kFull = " prev_hash, hash, payload FROM valdix_history";

// Parameter binding of one statement, in order.
class Params {
 public:
  virtual ~Params() = default;
  virtual void Text(const std::string& value) = 0;
  virtual void Int(std::int64_t value) = 0;
  virtual void Double(double value) = 0;  // finite only
  virtual void Null() = 0;
};

// One result row; columns in the order of the select list.
class Row {
 public:
  virtual ~Row() = default;
  virtual bool IsNull(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  virtual std::int64_t Int(int column) const = 0;
  virtual double Double(int column) const = 0;
};

// Binds serial_number .. payload of the entry.
void BindEntry(Params& params, const StoredEntry& entry);
// Reads id, serial_number .. payload (payload may be an empty text).
StoredEntry ReadEntry(const Row& row);
// Reads the three columns of a figure (value, limit, verdict) from column first on.
Figure ReadFigure(const Row& row, int first);

const char* KindText(EntryKind kind);

}  // namespace valdix::history::sql
