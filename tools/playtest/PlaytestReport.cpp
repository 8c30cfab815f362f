/*
 * Formats level results three ways: a one-line progress text, a padded table and a JSON file. The
 * text forms round times and health to one decimal through the same helper, while the JSON takes
 * the values unrounded. An optional limit or health is tested for presence, so a health of 0 is
 * still shown.
 */
#include "playtest/PlaytestReport.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

namespace sj {
namespace {

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

std::string orDash(const std::optional<double>& v) { return v ? seconds(*v) : "-"; }

// Fills up but does not cut: "won" at width 6 gets three spaces, and a longer text pushes the
// later columns right.
std::string padded(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

}  // namespace

std::string progressLine(const LevelResult& r) {
    std::string line = "playtest: " + r.scene + " level " + std::to_string(r.level) + ": ";
    line += r.won ? "won" : "LOST (" + r.note + ")";
    line += " in " + seconds(r.time) + " s";
    if (r.limit) line += " of " + seconds(*r.limit) + " s";
    line += ", " + std::to_string(r.kills) + " kills";
    if (r.health) line += ", health " + seconds(*r.health);
    line += ", " + std::to_string(r.coins) + " coins";
    return line;
}

void writeTable(std::ostream& out, const std::vector<LevelResult>& results) {
    // Starts at the length of the heading "scene", so the column holds its heading even when the
    // names are shorter.
    size_t sceneWidth = 5;
    for (const LevelResult& r : results) sceneWidth = std::max(sceneWidth, r.scene.size());
    out << padded("scene", sceneWidth) << "  level  result  time    limit   kills  health  coins\n";
    int won = 0;
    for (const LevelResult& r : results) {
        won += r.won ? 1 : 0;
        out << padded(r.scene, sceneWidth) << "  " << padded(std::to_string(r.level), 5) << "  "
            << padded(r.won ? "won" : "lost", 6) << "  " << padded(seconds(r.time), 6) << "  "
            << padded(orDash(r.limit), 6) << "  " << padded(std::to_string(r.kills), 5) << "  "
            << padded(orDash(r.health), 6) << "  " << r.coins;
        if (!r.won) out << "  (" << r.note << ")";
        out << "\n";
    }
    out << won << " of " << results.size() << " levels won\n";
}

std::string writeJsonReport(const std::filesystem::path& file, const std::vector<LevelResult>& results) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelResult& r : results) {
        nlohmann::json l = {{"scene", r.scene}, {"level", r.level},   {"won", r.won},
                            {"time", r.time},   {"limit", nullptr},   {"kills", r.kills},
                            {"health", nullptr}, {"coins", r.coins}};
        // Both keys start as null above, so they stay in the object when there is no value; note
        // is added just for a lost level.
        if (r.limit) l["limit"] = *r.limit;
        if (r.health) l["health"] = *r.health;
        if (!r.won) l["note"] = r.note;
        levels.push_back(std::move(l));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return file.string() + ": cannot be written";
    out << nlohmann::json{{"levels", std::move(levels)}}.dump(2) << "\n";
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // shows in the check below.
    out.close();
    if (!out) return file.string() + ": cannot be written";
    return {};
}

}  // namespace sj
