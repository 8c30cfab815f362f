/*
 * Turns text into a password-protected base64 document and back, using AES-256-GCM with a key
 * derived by PBKDF2. The binary form is header, salt, nonce, encrypted body and tag, in that
 * order; the header holds the magic and the iteration count. Encipher writes this layout and
 * Decipher reads it back with the same offsets, so a change to one must be made in both. Failures
 * return an empty result and a message.
 */
#include "platform/net/TextCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <vector>

namespace sj {
namespace {

constexpr char kMagic[4] = {'S', 'J', 'C', '1'};
// Sizes in bytes. The header is the 4 magic bytes plus a 4-byte count, and the smallest document
// is 8 + 16 + 12 + 16 = 52 bytes, for an empty text.
constexpr size_t kHeader = 8, kSalt = 16, kNonce = 12, kTag = 16;
// Bounds on the iteration count a text may ask for: a forged header must not make the
// game spend minutes deriving a key, nor weaken it.
constexpr unsigned kMinIterations = 10000, kMaxIterations = 2000000;

using Bytes = std::vector<unsigned char>;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// The caller may pass null to skip the message. On success *error is left as it was.
void setError(std::string* error, const char* what) {
    if (error) *error = what;
}

// The same pass phrase, salt and iteration count must give the same key, which is why the last two
// travel inside the document.
bool deriveKey(std::string_view passPhrase, const unsigned char* salt, unsigned iterations,
               std::array<unsigned char, 32>& key) {
    return PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt,
                             static_cast<int>(kSalt), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(key.size()), key.data()) == 1;
}

std::string toBase64(const Bytes& bytes) {
    // Four characters for each started group of three bytes: 52 bytes give 4 * 18 = 72.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<Bytes> fromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    // White space is dropped first, so a document wrapped over several lines still decodes.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) clean.push_back(c);
    if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
    Bytes out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes. "TQ==" returns 3, and taking off its
    // two "=" leaves the one real byte.
    size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace

std::string TextCipher::Encipher(std::string_view plainText, std::string_view passPhrase, std::string* error) {
    if (passPhrase.empty()) {
        setError(error, "no cipher pass phrase is set");
        return {};
    }
    Bytes out(kHeader + kSalt + kNonce + plainText.size() + kTag);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    // Big-endian, matching the shifts in Decipher. kIterations must stay within kMinIterations and
    // kMaxIterations, or Decipher would refuse what is written here.
    out[4] = static_cast<unsigned char>(kIterations >> 24);
    out[5] = static_cast<unsigned char>(kIterations >> 16);
    out[6] = static_cast<unsigned char>(kIterations >> 8);
    out[7] = static_cast<unsigned char>(kIterations);
    unsigned char* salt = out.data() + kHeader;
    unsigned char* nonce = salt + kSalt;
    unsigned char* body = nonce + kNonce;
    // Salt and nonce lie side by side, so one call fills all 28 bytes. They must be new for each
    // document: GCM loses its protection when a key and nonce pair is used twice.
    if (RAND_bytes(salt, static_cast<int>(kSalt + kNonce)) != 1) {
        setError(error, "no random numbers for the salt");
        return {};
    }
    std::array<unsigned char, 32> key{};
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    // The chain stops at the first failure, and the order matters: the nonce length is set before
    // the key and nonce are given. The update with a null output feeds in the header as
    // authenticated data, so it stays readable but the tag covers it.
    bool ok = deriveKey(passPhrase, salt, kIterations, key) && ctx &&
              EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonce), nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, out.data(), static_cast<int>(kHeader)) == 1 &&
              EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(plainText.data()),
                                static_cast<int>(plainText.size())) == 1;
    // The body update has overwritten the header's count in len, so this is the body length alone.
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), body + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTag), body + total) == 1;
    // Runs before the result is tested, so the key is wiped on failure too.
    OPENSSL_cleanse(key.data(), key.size());
    // GCM output is as long as its input; the buffer was sized on that basis.
    if (!ok || static_cast<size_t>(total) != plainText.size()) {
        setError(error, "the cipher failed");
        return {};
    }
    return toBase64(out);
}

std::optional<std::string> TextCipher::Decipher(std::string_view cipherText, std::string_view passPhrase,
                                                std::string* error) {
    if (passPhrase.empty()) {
        setError(error, "no cipher pass phrase is set");
        return std::nullopt;
    }
    auto raw = fromBase64(cipherText);
    // The size test comes first because the magic comparison and the subtraction for bodySize both
    // rely on at least 52 bytes.
    if (!raw || raw->size() < kHeader + kSalt + kNonce + kTag ||
        !std::equal(std::begin(kMagic), std::end(kMagic), raw->begin())) {
        setError(error, "not an enciphered document");
        return std::nullopt;
    }
    const Bytes& in = *raw;
    // Bytes 0, 0, 0x27, 0x10 give 0x2710, which is 10000, the lowest count accepted.
    const unsigned iterations = (unsigned{in[4]} << 24) | (unsigned{in[5]} << 16) | (unsigned{in[6]} << 8) | in[7];
    if (iterations < kMinIterations || iterations > kMaxIterations) {
        setError(error, "the document asks for an unsupported key strength");
        return std::nullopt;
    }
    const unsigned char* salt = in.data() + kHeader;
    const unsigned char* nonce = salt + kSalt;
    const unsigned char* body = nonce + kNonce;
    const size_t bodySize = in.size() - kHeader - kSalt - kNonce - kTag;
    Bytes tag(body + bodySize, body + bodySize + kTag);
    std::string plain(bodySize, '\0');
    std::array<unsigned char, 32> key{};
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    // Mirrors the steps in Encipher. The header must be fed in here as well, or the tag would not
    // match.
    bool ok = deriveKey(passPhrase, salt, iterations, key) && ctx &&
              EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonce), nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, in.data(), static_cast<int>(kHeader)) == 1 &&
              EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body,
                                static_cast<int>(bodySize)) == 1;
    total = len;
    // The expected tag has to be in place before the final call, which compares it.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTag), tag.data()) == 1;
    // The tag is checked here: a changed or forged text stops before anything is used.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) {
        // Decryption has already written unverified text into plain, so it is wiped before
        // returning. GCM cannot tell a wrong key from altered data, hence the single message for
        // both.
        OPENSSL_cleanse(plain.data(), plain.size());
        setError(error, "the document failed authentication (wrong pass phrase or changed text)");
        return std::nullopt;
    }
    return plain;
}

}  // namespace sj
