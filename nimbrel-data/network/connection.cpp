#include "nimbrel-data/network/connection.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "nimbrel-data/network/libpq_text.h"

namespace nimbrel::companion::network {

namespace {

void DropNotice(void*, const char*) {}

using Owned = std::unique_ptr<PGresult, decltype(&PQclear)>;

}  // namespace

Result::Result(pg_result* result) : result_(result, PQclear) {}
int Result::Rows() const { return PQntuples(result_.get()); }
bool Result::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
std::string_view Result::Text(int row, int column) const {
    return {PQgetvalue(result_.get(), row, column),
            static_cast<size_t>(PQgetlength(result_.get(), row, column))};
}
long Result::Affected() const { return std::strtol(PQcmdTuples(result_.get()), nullptr, 10); }

Connection Connection::Open(const ConnectionSettings& settings) {
    // Array entries before the expanded string are its defaults; those after it override it.
    const char* keywords[] = {"connect_timeout", "fallback_application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {"10", "nimbrel-data", settings.Text().c_str(), "UTF8", nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    if (conn == nullptr) throw DatabaseError("cannot connect to the database: libpq is out of memory");
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = OneLine(PQerrorMessage(conn));
        PQfinish(conn);
        throw DatabaseError("cannot connect to the database: " + message);
    }
    PQsetNoticeProcessor(conn, DropNotice, nullptr);
    Connection db(conn);
    // Readings come back as the shortest texts that read as the values stored, whatever the server's defaults.
    db.ExecScript("SET extra_float_digits = 3");
    return db;
}

Connection::~Connection() {
    if (conn_) PQfinish(conn_);
}

Connection::Connection(Connection&& other) noexcept : conn_(other.conn_) { other.conn_ = nullptr; }

void Connection::Fail(const pg_result* result) const {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    std::string message = primary ? OneLine(primary) : OneLine(PQerrorMessage(conn_));
    if (detail) message += " (" + OneLine(detail) + ")";
    if (PQstatus(conn_) != CONNECTION_OK) throw DatabaseError("the connection to the database was lost: " + message);
    throw DatabaseError("the database refused it: " + message);
}

Result Connection::Exec(std::string_view statement, const std::vector<Parameter>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const Parameter& p : parameters) values.push_back(p ? p->c_str() : nullptr);
    const std::string text(statement);
    Result result(PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.result_.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result.result_.get());
    return result;
}

void Connection::ExecScript(std::string_view statements) {
    const std::string text(statements);
    const Owned result(PQexec(conn_, text.c_str()), PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result.get());
}

void Connection::CopyIn(std::string_view copy, std::string_view rows) {
    const std::string text(copy);
    {
        const Owned started(PQexec(conn_, text.c_str()), PQclear);
        if (PQresultStatus(started.get()) != PGRES_COPY_IN) Fail(started.get());
    }
    // libpq takes at most an int's worth of bytes at a time.
    constexpr size_t kPiece = 1 << 20;
    bool sent = true;
    for (size_t at = 0; sent && at < rows.size(); at += kPiece) {
        const std::string_view piece = rows.substr(at, kPiece);
        sent = PQputCopyData(conn_, piece.data(), static_cast<int>(piece.size())) == 1;
    }
    if (!sent || PQputCopyEnd(conn_, nullptr) != 1) Fail(nullptr);
    // The COPY's own result, read to the end so that the connection is ready for the next statement.
    Owned failed(nullptr, PQclear);
    for (Owned result(PQgetResult(conn_), PQclear); result; result.reset(PQgetResult(conn_)))
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && !failed) failed = std::move(result);
    if (failed) Fail(failed.get());
}

Transaction::Transaction(Connection& db, bool durable) : db_(db) {
    db_.ExecScript(durable ? "BEGIN" : "BEGIN; SET LOCAL synchronous_commit TO off");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        db_.ExecScript("ROLLBACK");
    } catch (const DatabaseError&) {
        // A connection that is gone has rolled it back on the server.
    }
}

void Transaction::Commit() {
    open_ = false;
    db_.ExecScript("COMMIT");
}

}  // namespace nimbrel::companion::network
