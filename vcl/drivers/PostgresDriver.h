// The PostgreSQL driver's entry point, for OpenConnection.
#pragma once

#include <memory>
#include <string>

#include "vcl/drivers/Driver.h"

namespace vcl {

// Address is a libpq connection URI.
std::unique_ptr<TDbConnection> OpenPostgresConnection(const std::string& Address);

}  // namespace vcl
