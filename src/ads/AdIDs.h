#pragma once
// Identifiers the advertising layer keeps for the program run.
#include <string>

namespace sj {

struct AdIDs {
    static inline std::string AppName;
    static inline std::string AppBundleID;
    // Number of package entries the latest configuration document announced.
    static inline int NativePopupCount = 0;
};

}  // namespace sj
