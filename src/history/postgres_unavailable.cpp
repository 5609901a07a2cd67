// SPDX-License-Identifier: GPL-3.0-or-later
// The PostgreSQL history's stand-in for builds without libpq (the Windows build): a history
// set to a laboratory's server is refused with a message that says so.
#include <memory>

#include "base/string_table.h"
#include "history/sql_store.h"

namespace valdix::history {

std::unique_ptr<HistoryStore> OpenPostgresStore(const Location& location, OpenMode,
                                                const StoreOptions&) {
  throw HistoryError(sql::FailureText(
      location.Describe(), sql::kOpened,
      Translated("valdix-history-no-postgres",
                 "this build of Valdix keeps its history in SQLite only; a PostgreSQL history "
                 "needs the Linux build")));
}

}  // namespace valdix::history
