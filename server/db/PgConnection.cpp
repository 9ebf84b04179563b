/*
 * Runs statements over one libpq connection and turns results into DbRows. Query looks the SQL up
 * in a per-connection map, prepares it on first use, sends the parameters as text and converts
 * each column by its type oid. Exec sends plain text with no parameters and drops any rows. Both
 * report errors as DbError. When the connection is lost they also forget the prepared names and
 * reconnect before throwing, so the caller decides whether to run the work again.
 */
#include "server/db/PgConnection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <unordered_map>

#include "server/db/DbError.h"

namespace wsserver {
namespace {

// Type oids of the columns we read as numbers.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700, kBool = 16;

// Frees the result on every way out, including a throw from Fail, which has copied the message by
// then. PQclear accepts null.
struct ResultGuard {
  PGresult* r;
  ~ResultGuard() { PQclear(r); }
};

// SQLSTATE 40001 is a serialization failure and 40P01 a deadlock; in both the server has given up
// the transaction, not judged the statement wrong. Without a result or a state the error counts as
// final.
bool IsRetryable(const PGresult* r) {
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  if (!state) return false;
  const std::string s(state);
  return s == "40001" || s == "40P01";
}

}  // namespace

struct PgConnection::Impl {
  PGconn* conn = nullptr;
  // Keyed by the SQL as the caller wrote it, with "?". The names exist only in the current server
  // session, so the map must be cleared whenever the connection is reset.
  std::unordered_map<std::string, std::string> prepared;  // sql -> statement name

  ~Impl() {
    if (conn) PQfinish(conn);
  }

  [[noreturn]] void Fail(const char* what, const PGresult* r) const {
    std::string message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    throw DbError(std::string(what) + ": " + message, IsRetryable(r));
  }
};

PgConnection::PgConnection(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
PgConnection::~PgConnection() = default;

std::unique_ptr<PgConnection> PgConnection::Open(const std::string& url, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->conn = PQconnectdb(url.c_str());
  // PQconnectdb returns null only when memory runs out. A refused login still gives an object,
  // which carries the message and is released by ~Impl.
  if (!impl->conn || PQstatus(impl->conn) != CONNECTION_OK) {
    std::string message = impl->conn ? PQerrorMessage(impl->conn) : "out of memory";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    error = "cannot connect to PostgreSQL: " + message;
    return nullptr;
  }
  auto conn = std::make_unique<PgConnection>(std::move(impl));
  try {
    conn->Exec("SET client_min_messages TO warning; SET synchronous_commit TO on");
  } catch (const DbError& e) {
    error = e.what();
    return nullptr;
  }
  return conn;
}

std::string PgConnection::NumberPlaceholders(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  bool quoted = false;
  for (char c : sql) {
    // A doubled quote inside a literal flips the flag twice, so the literal stays quoted. "a = ?
    // AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2".
    if (c == '\'') quoted = !quoted;
    if (c == '?' && !quoted) {
      out += '$';
      out += std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

DbRows PgConnection::Query(std::string_view sql, const DbParams& params) {
  const std::string key(sql);
  auto it = m_impl->prepared.find(key);
  if (it == m_impl->prepared.end()) {
    // Entries are only added or cleared all together, so the size gives a name not yet used in
    // this session: s0, s1, s2.
    const std::string name = "s" + std::to_string(m_impl->prepared.size());
    const std::string text = NumberPlaceholders(sql);
    // No parameter types are given, so the server infers them from the statement.
    ResultGuard r{PQprepare(m_impl->conn, name.c_str(), text.c_str(), 0, nullptr)};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) m_impl->Fail("prepare", r.r);
    it = m_impl->prepared.emplace(key, name).first;
  }
  // values points into texts, so texts gets its full size first and must not be resized before the
  // call. A null pointer stands for SQL NULL.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].IsNull()) {
      values[i] = nullptr;
    } else {
      texts[i] = params[i].Text();
      values[i] = texts[i].c_str();
    }
  }
  // The final 0 asks for results in text form, which the number parsing below depends on.
  ResultGuard r{PQexecPrepared(m_impl->conn, it->second.c_str(), static_cast<int>(params.size()),
                               values.data(), nullptr, nullptr, 0)};
  const auto status = PQresultStatus(r.r);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    if (PQstatus(m_impl->conn) == CONNECTION_BAD) {
      // The prepared statements died with the connection; start over on the next call.
      m_impl->prepared.clear();
      PQreset(m_impl->conn);
      throw DbError("connection to PostgreSQL lost", false);
    }
    m_impl->Fail("query", r.r);
  }
  DbRows rows;
  const int nRows = PQntuples(r.r);
  const int nCols = PQnfields(r.r);
  rows.reserve(static_cast<std::size_t>(nRows));
  for (int i = 0; i < nRows; ++i) {
    DbRow row;
    row.reserve(static_cast<std::size_t>(nCols));
    for (int c = 0; c < nCols; ++c) {
      if (PQgetisnull(r.r, i, c)) {
        row.emplace_back();
        continue;
      }
      const char* text = PQgetvalue(r.r, i, c);
      switch (PQftype(r.r, c)) {
        case kInt8:
        case kInt2:
        case kInt4:
          row.emplace_back(std::strtoll(text, nullptr, 10));
          break;
        case kFloat4:
        case kFloat8:
        // PostgreSQL returns SUM over BIGINT as NUMERIC, so such a total arrives as a real;
        // DbValue::Int() turns it back, exactly up to 2^53.
        case kNumeric:
          row.emplace_back(std::strtod(text, nullptr));
          break;
        case kBool:
          row.emplace_back(text[0] == 't');
          break;
        default:
          row.emplace_back(std::string(text, static_cast<std::size_t>(PQgetlength(r.r, i, c))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void PgConnection::Exec(std::string_view sql) {
  const std::string text(sql);
  // PQexec accepts several statements separated by semicolons, stops at the first that fails and
  // returns the last result. Schema::Create relies on this for its script.
  ResultGuard r{PQexec(m_impl->conn, text.c_str())};
  const auto status = PQresultStatus(r.r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    if (PQstatus(m_impl->conn) == CONNECTION_BAD) {
      m_impl->prepared.clear();
      PQreset(m_impl->conn);
      throw DbError("connection to PostgreSQL lost", false);
    }
    m_impl->Fail("exec", r.r);
  }
}

}  // namespace wsserver
