// Enciphers and deciphers the advertising layer's documents with the game's text cipher.
//
//   textcipher encipher --settings SETTINGS.json IN OUT
//   textcipher decipher --settings SETTINGS.json IN OUT
//
// The pass phrase is the "CipherPassPhrase" of the settings file the game ships; it is
// never printed. OUT is written whole or not at all; "-" reads standard input or writes
// standard output.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/GameSettings.h"
#include "platform/net/FileIO.h"
#include "platform/net/TextCipher.h"

namespace {

int usage() {
    std::cerr << "usage: textcipher encipher|decipher --settings SETTINGS.json IN OUT\n";
    return 2;
}

bool readInput(const std::string& path, std::string& out) {
    if (path == "-") {
        out.assign(std::istreambuf_iterator<char>(std::cin), {});
        return true;
    }
    auto text = sj::FileIO::ReadAllText(path);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 || std::string(argv[2]) != "--settings") return usage();
    const std::string mode = argv[1];
    if (mode != "encipher" && mode != "decipher") return usage();
    std::string bad = sj::GameSettings::LoadFile(argv[3]);
    if (!bad.empty()) {
        std::cerr << "textcipher: " << bad << "\n";
        return 2;
    }
    const std::string phrase = sj::GameSettings::Get(sj::GameSettings::kCipherPassPhrase);
    if (phrase.empty()) {
        std::cerr << "textcipher: " << argv[3] << " sets no " << sj::GameSettings::kCipherPassPhrase << "\n";
        return 2;
    }
    std::string input;
    if (!readInput(argv[4], input)) {
        std::cerr << "textcipher: cannot read " << argv[4] << "\n";
        return 1;
    }
    std::string output, error;
    if (mode == "encipher") {
        output = sj::TextCipher::Encipher(input, phrase, &error);
        if (output.empty()) {
            std::cerr << "textcipher: " << error << "\n";
            return 1;
        }
        output += "\n";
    } else {
        auto plain = sj::TextCipher::Decipher(input, phrase, &error);
        if (!plain) {
            std::cerr << "textcipher: " << argv[4] << ": " << error << "\n";
            return 1;
        }
        output = std::move(*plain);
    }
    if (std::string(argv[5]) == "-") {
        std::cout << output;
        return std::cout.good() ? 0 : 1;
    }
    if (!sj::FileIO::WriteAllText(argv[5], output)) {
        std::cerr << "textcipher: cannot write " << argv[5] << "\n";
        return 1;
    }
    return 0;
}
