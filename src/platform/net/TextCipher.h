#pragma once
// The advertising layer's text cipher: shipped and fetched documents are stored as
// text that only the game can read and that nobody can change unnoticed.
//
// AES-256-GCM with a key drawn from a pass phrase by PBKDF2-HMAC-SHA256 and a fresh
// random salt per document (so equal documents never look alike). The enciphered text
// is one base64 line of:
//     "SJC1" | iterations (4 bytes, big-endian) | salt (16) | nonce (12) | ciphertext | tag (16)
// The first 8 bytes are authenticated too. A text that fails authentication (wrong
// pass phrase, one byte changed, cut short) gives nothing back, never a garbled text.
// The pass phrase is a setting (GameSettings::kCipherPassPhrase); it is never logged.
#include <optional>
#include <string>
#include <string_view>

namespace sj {

class TextCipher {
public:
    static constexpr unsigned kIterations = 100000;

    // An empty text when the pass phrase is empty or the cipher cannot run (error set).
    static std::string Encipher(std::string_view plainText, std::string_view passPhrase,
                                std::string* error = nullptr);
    // Nothing (and the reason in `error`) for anything but a sound, authentic text.
    static std::optional<std::string> Decipher(std::string_view cipherText, std::string_view passPhrase,
                                               std::string* error = nullptr);
};

}  // namespace sj
