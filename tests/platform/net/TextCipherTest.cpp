/*
 * Tests pass-phrase encryption of text into a base64 form and back. One test round-trips several
 * texts; the other decodes a good result to raw bytes, damages one part at a time, encodes it
 * again and expects each variant to be refused with a reason. The two base64 helpers call OpenSSL
 * directly, so tampering does not depend on the code being tested.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "platform/net/TextCipher.h"

namespace sj::test {
namespace {

const std::string kPhrase = "a pass phrase for tests only";

std::vector<unsigned char> decode(const std::string& b64) {
    std::vector<unsigned char> out(b64.size());
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    // EVP_DecodeBlock counts padding as zero bytes, so they are taken off: 8 characters ending in
    // one '=' decode to 6 bytes, of which 5 are real.
    size_t pad = (b64.size() > 0 && b64.back() == '=') + (b64.size() > 1 && b64[b64.size() - 2] == '=');
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}
std::string encode(const std::vector<unsigned char>& raw) {
    // Every started group of 3 bytes gives 4 characters, so 4 bytes need 8. The closing zero that
    // EVP_EncodeBlock also writes lands on the string's own terminator.
    std::string out(4 * ((raw.size() + 2) / 3), '\0');
    out.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), raw.data(),
                                                   static_cast<int>(raw.size()))));
    return out;
}

TEST(TextCipher, RoundTripsAndEveryCopyLooksDifferent) {
    for (std::string plain : {std::string(), std::string("<Ads><IDs NativePopupCount=\"1\"/></Ads>"),
                              std::string("Privacy — «text» with\nlines\n"), std::string(5000, 'z')}) {
        std::string a = TextCipher::Encipher(plain, kPhrase);
        std::string b = TextCipher::Encipher(plain, kPhrase);
        ASSERT_FALSE(a.empty());
        EXPECT_NE(a, b);  // a fresh salt and nonce each time
        // Searching for an empty string finds it at 0, hence the separate expectation for the
        // empty text.
        EXPECT_EQ(a.find(plain.substr(0, 8)), plain.empty() ? 0u : std::string::npos);
        auto back = TextCipher::Decipher(a, kPhrase);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, plain);
        // Line breaks and spaces around the text (an editor, a download) do not matter.
        EXPECT_EQ(TextCipher::Decipher(a.substr(0, 10) + "\n" + a.substr(10) + "\r\n", kPhrase), plain);
    }
}

TEST(TextCipher, AnythingButTheAuthenticTextGivesNothing) {
    const std::string good = TextCipher::Encipher("<Ads/>", kPhrase);
    const auto raw = decode(good);
    struct Case {
        const char* what;
        std::string text;
        std::string phrase;
    };
    // Flips a single bit of a fresh copy. The offsets used below follow the layout: 4 header
    // bytes, a 4-byte iteration count, 16 of salt from 8, 12 of nonce from 24, ciphertext from 36,
    // and the tag at the end.
    auto flipped = [&](size_t at) {
        auto r = raw;
        r[at] ^= 0x01;
        return encode(r);
    };
    auto cut = raw;
    cut.resize(cut.size() - 1);
    auto forged = raw;
    // As the count's highest byte this gives at least 0x7f000000, over 2.1 billion, so it has to
    // be refused before any key is derived or the test would stall.
    forged[4] = 0x7f;  // asks for billions of iterations
    std::vector<Case> cases = {
        {"wrong pass phrase", good, "another phrase"},
        {"empty pass phrase", good, ""},
        {"header changed", flipped(3), kPhrase},
        {"iteration count changed", flipped(7), kPhrase},
        {"salt changed", flipped(8), kPhrase},
        {"nonce changed", flipped(8 + 16), kPhrase},
        {"ciphertext changed", flipped(8 + 16 + 12), kPhrase},
        {"tag changed", flipped(raw.size() - 1), kPhrase},
        {"cut short", encode(cut), kPhrase},
        {"forged key strength", encode(forged), kPhrase},
        {"plain text", "<Ads><IDs/></Ads>", kPhrase},
        {"empty", "", kPhrase},
        {"not base64", "SJC1!!!!", kPhrase},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TextCipher::Decipher(c.text, c.phrase, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(error.find(kPhrase), std::string::npos) << c.what;  // never shows the phrase
    }
    std::string error;
    // An empty result can stand for failure because even an empty plain text enciphers to
    // something, as the round trip asserts.
    EXPECT_EQ(TextCipher::Encipher("x", "", &error), "");
    EXPECT_NE(error.find("pass phrase"), std::string::npos);
}

}  // namespace
}  // namespace sj::test
