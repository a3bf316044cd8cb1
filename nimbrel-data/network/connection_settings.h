#pragma once
// Where push, pull and network connect: a PostgreSQL connection string as libpq takes it, a URL
// ("postgresql://observer@db.example.org/weather?sslmode=verify-full") or key=value words ("host=db dbname=weather").
// The password never comes from the command line: a string that carries one is refused, and libpq finds it as it
// always does, in PGPASSWORD or in the password file (PGPASSFILE, else ~/.pgpass). TLS is libpq's sslmode.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nimbrel::companion::network {

class ConnectionSettings {
public:
    // The settings of `text`, or nothing with `problem` set: a string libpq cannot read (its own words), or one
    // that holds a password. The problem never repeats the string, which may hold a secret.
    static std::optional<ConnectionSettings> Parse(std::string_view text, std::string& problem);

    // The string as given, for libpq alone: never shown.
    const std::string& Text() const { return text_; }

private:
    explicit ConnectionSettings(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// The refusal of a string with a password in it.
inline constexpr std::string_view kPasswordRefused =
    "the connection string holds a password: leave it out, and keep the password in ~/.pgpass (or the file "
    "PGPASSFILE names) or in PGPASSWORD";

}  // namespace nimbrel::companion::network
