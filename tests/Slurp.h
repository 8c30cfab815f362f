#pragma once
// A whole file as text, for the tests that read what the program wrote (its output, log
// and saved keys); an absent file reads as empty.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sjtest {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace sjtest
