// Reads the input as a saved-keys file. What is read must write back to a text that reads
// as the very same keys and values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/SavedKeysFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sj::DecodedSavedKeys decoded = sj::decodeSavedKeys(text);
    if (decoded.values.empty()) return 0;
    const sj::DecodedSavedKeys again = sj::decodeSavedKeys(sj::encodeSavedKeys(decoded.values));
    if (!again.error.empty() || again.values != decoded.values) std::abort();
    return 0;
}
