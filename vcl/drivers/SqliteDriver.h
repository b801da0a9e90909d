// The SQLite driver's entry point, for OpenConnection.
#pragma once

#include <memory>
#include <string>

#include "vcl/drivers/Driver.h"

namespace vcl {

// Path is a file name (created when missing) or ":memory:".
std::unique_ptr<TDbConnection> OpenSqliteConnection(const std::string& Address,
                                                    const std::string& Path);

}  // namespace vcl
