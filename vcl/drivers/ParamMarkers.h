// Turns the :name parameter markers of SQL text into an engine's numbered markers, so
// that every driver binds by position. Only markers in the SQL proper count: quoted
// strings and identifiers, comments and PostgreSQL's :: casts pass through unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

enum TSqlDialect : std::uint8_t {
  sdSqlite,    // markers ?1 ?2 …; [name] and `name` are identifiers too
  sdPostgres,  // markers $1 $2 …; E'…' escapes, $tag$…$tag$ strings, nested comments
};

struct TParamMarkers {
  std::string Sql;                 // the text with each :name replaced by its number
  std::vector<std::string> Names;  // distinct names (ASCII case ignored), in order of first
                                   // appearance; Names[i] is marker i + 1
};

// A name starts with a letter, '_' or a non-ASCII byte and goes on with those and digits.
// Text that does not parse (an unterminated string) is passed on for the engine to reject.
TParamMarkers TranslateParamMarkers(const std::string& Sql, TSqlDialect Dialect);

// For SQL run without parameters: EDatabaseError when the text has a :name marker, which
// would otherwise bind null on one engine and fail on another.
void CheckNoParamMarkers(const std::string& Sql, TSqlDialect Dialect);

// Whether two parameter names are the same one (ASCII case ignored).
bool SameParamName(const std::string& A, const std::string& B);

}  // namespace vcl
