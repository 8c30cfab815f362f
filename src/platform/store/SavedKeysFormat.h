#pragma once
// The saved-keys file: one JSON object from key to value, readable and editable by a
// developer. Ints are JSON integers; floats always carry a decimal point or an exponent
// ("Sounds": 1.0) so they read back as floats; texts are JSON strings.
#include "platform/store/SavedValue.h"

#include <string>
#include <string_view>

namespace sj {

std::string encodeSavedKeys(const SavedKeyMap& values);

struct DecodedSavedKeys {
    SavedKeyMap values;
    std::string error;  // empty when the text was a well-formed saved-keys file
};

// Accepts only what encodeSavedKeys can produce: an object of 32-bit ints, finite
// 32-bit floats and texts. Anything else is reported, and no value is returned.
DecodedSavedKeys decodeSavedKeys(std::string_view text);

// The shortest text that reads back as exactly `value` (always with '.' or 'e').
std::string formatSavedFloat(float value);

}  // namespace sj
