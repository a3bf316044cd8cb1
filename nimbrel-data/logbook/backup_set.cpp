#include "nimbrel-data/logbook/backup_set.h"

#include <nlohmann/json.hpp>
#include <set>

#include "forecast/journal/journal.h"
#include "location/records/location_file.h"
#include "log/records/month_file.h"
#include "nimbrel-data/common/conventions.h"

namespace nimbrel::companion {

namespace {

bool IsSha256(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

bool BelongsInBackup(std::string_view name) {
    const std::string upper = Upper(name);
    if (name.find('/') != std::string_view::npos) return false;
    if (upper == location::kFileName || upper == forecast::kJournalName || upper == forecast::kJournalOffName)
        return true;
    if (upper.size() > 4 && upper.ends_with(".DAT") && upper[0] != '.') return true;  // a fact file's copy
    return weatherlog::MonthOfStoredName(name).has_value();
}

Sha256Sum::Sha256Sum() { sha256_init(&context_); }

void Sha256Sum::Add(std::string_view bytes) {
    sha256_update(&context_, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
}

std::string Sha256Sum::Hex() {
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context_, sizeof digest, digest);
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string Sha256(std::string_view bytes) {
    Sha256Sum sum;
    sum.Add(bytes);
    return sum.Hex();
}

std::string ManifestText(const Manifest& manifest) {
    nlohmann::ordered_json json;
    json["made_by"] = "nimbrel-data backup";
    json["date"] = manifest.date;
    json["files"] = nlohmann::ordered_json::array();
    for (const ManifestEntry& file : manifest.files)
        json["files"].push_back({{"name", file.name}, {"size", file.size}, {"sha256", file.sha256}});
    return json.dump(2) + "\n";
}

ManifestRead ReadManifest(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return {std::nullopt, "is not JSON"};
    if (!json.is_object() || !json.contains("files") || !json["files"].is_array())
        return {std::nullopt, "holds no list of files"};
    Manifest manifest;
    if (json.contains("date") && json["date"].is_string()) manifest.date = json["date"];
    std::set<std::string> names;
    for (const nlohmann::json& file : json["files"]) {
        const bool sound = file.is_object() && file.contains("name") && file["name"].is_string() &&
                           file.contains("size") && file["size"].is_number_unsigned() && file.contains("sha256") &&
                           file["sha256"].is_string() && IsSha256(file["sha256"]);
        if (!sound) return {std::nullopt, "a file without its name, size and sha256: " + Shortened(file.dump(), 120)};
        ManifestEntry entry{file["name"], file["size"], file["sha256"]};
        const std::string named = "names '" + Printable(Shortened(entry.name)) + "'";  // a name may hold a line end
        if (!BelongsInBackup(entry.name)) return {std::nullopt, named + ", which no backup holds"};
        if (!names.insert(entry.name).second) return {std::nullopt, named + " twice"};
        if (entry.size > kMostBackupFileBytes) return {std::nullopt, named + ", larger than any file of the log"};
        manifest.files.push_back(std::move(entry));
    }
    return {manifest, ""};
}

}  // namespace nimbrel::companion
