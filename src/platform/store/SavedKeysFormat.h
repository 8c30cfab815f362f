#pragma once
// The saved-keys file: one JSON object from key to value, readable and editable by a
// developer. Ints are JSON integers; floats always carry a decimal point or an exponent
// ("Sounds": 1.0) so they read back as floats; texts are JSON strings.
#include "platform/store/SavedValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace sj {

std::string encodeSavedKeys(const SavedKeyMap& values);

struct DecodedSavedKeys {
    SavedKeyMap values;
    // Set when the text is not a JSON object at all: then no value is returned.
    std::string error;
    // One line per key whose value was left out (or, for a key listed twice, whose
    // earlier values were), each naming the key, what is wrong and what was done.
    std::vector<std::string> dropped;
};

// Accepts what encodeSavedKeys can produce: an object of 32-bit ints, finite 32-bit
// floats and texts. A key holding anything else (a value out of range, even one too
// large for a double, true, null, a list), or a type other than `declared` gives for
// it, is left out and reported in `dropped`; every other key is kept. A key listed
// twice keeps its last value, and the earlier one is reported.
DecodedSavedKeys decodeSavedKeys(std::string_view text, const DeclaredKeyType& declared = {});

// The shortest text that reads back as exactly `value` (always with '.' or 'e').
std::string formatSavedFloat(float value);

}  // namespace sj
