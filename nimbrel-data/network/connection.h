#pragma once
// A connection to the PostgreSQL server, through libpq. Every statement takes its values as parameters, never
// in its text; what fails throws DatabaseError with one line that includes libpq's own words.
//
//     Connection db = Connection::Open(settings);           // or throws
//     Result rows = db.Exec("SELECT name FROM stations WHERE id = $1", {station});
//     for (int r = 0; r < rows.Rows(); ++r) use(rows.Text(r, 0));
//
// The server's notices (NOTICE, WARNING) are dropped, so that they never reach standard error; the client
// encoding is UTF-8, whatever the connection string says.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/network/connection_settings.h"

struct pg_conn;
struct pg_result;

namespace nimbrel::companion::network {

// A failure of the server or of the connection: "cannot connect to the database: ...", "the database refused
// it: ...".
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rows of a statement's answer, as texts.
class Result {
public:
    int Rows() const;
    bool IsNull(int row, int column) const;
    std::string_view Text(int row, int column) const;  // "" for null
    // The rows the statement inserted, updated or deleted.
    long Affected() const;

private:
    friend class Connection;
    explicit Result(pg_result* result);
    std::shared_ptr<pg_result> result_;
};

// A statement's parameter: a text, or null.
using Parameter = std::optional<std::string>;

class Connection {
public:
    // Connects with `settings`: ten seconds at most to reach the server unless the string sets connect_timeout.
    static Connection Open(const ConnectionSettings& settings);
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) = delete;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement with `parameters` as $1, $2, ...
    Result Exec(std::string_view statement, const std::vector<Parameter>& parameters = {});
    // Runs statements with no parameters, one after the other ("BEGIN; SET LOCAL ...").
    void ExecScript(std::string_view statements);
    // Runs `copy` (a COPY ... FROM STDIN of text format) with `rows` as its data, each ended by a line end.
    void CopyIn(std::string_view copy, std::string_view rows);

private:
    explicit Connection(pg_conn* conn) : conn_(conn) {}
    [[noreturn]] void Fail(const pg_result* result) const;
    pg_conn* conn_;
};

// A transaction: begun at construction, rolled back at destruction unless committed. With `durable` false, its
// commit does not wait for the server's disk (SET LOCAL synchronous_commit = off): a crash of the server may lose
// it whole, never in part, and the next durable commit on the connection makes it lasting too.
class Transaction {
public:
    explicit Transaction(Connection& db, bool durable = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& db_;
    bool open_ = true;
};

}  // namespace nimbrel::companion::network
