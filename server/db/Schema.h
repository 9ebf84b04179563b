#pragma once
// Creates the tables when they are missing (idempotent).

#include "server/db/DbConnection.h"

namespace wsserver {

class Schema {
 public:
  static void Create(DbConnection& connection);  // throws DbError
};

}  // namespace wsserver
