#pragma once
// What the bot tells about its levels: one progress line per level as it is played, a
// table at the end, and a JSON document for tools:
//   {"levels": [{"scene": ..., "level": ..., "won": true, "time": ..., "limit": ...,
//                "kills": ..., "health": ..., "coins": ...}, ...]}
// (a level without a time limit, or without a crocodile's health, gives null there).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "playtest/LevelResult.h"

namespace sj {

std::string progressLine(const LevelResult& r);
void writeTable(std::ostream& out, const std::vector<LevelResult>& results);
// Returns an error text, empty on success.
std::string writeJsonReport(const std::filesystem::path& file, const std::vector<LevelResult>& results);

}  // namespace sj
