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

// One result row; columns in the order of the select list.
class Row {
 public:
  virtual ~Row() = default;
  virtual bool IsNull(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  virtual std::int64_t Int(int column) const = 0;
  virtual double Double(int column) const = 0;
};

// Reads id, serial_number .. payload (payload may be an empty text).
StoredEntry ReadEntry(const Row& row);
// Reads the three columns of a figure (value, limit, verdict) from column first on.
Figure ReadFigure(const Row& row, int first);

const char* KindText(EntryKind kind);

}  // namespace valdix::history::sql
