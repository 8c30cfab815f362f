#pragma once
// Small helpers the menu screens share for the parts of their layout they switch.
#include <string>

namespace sj {

class Component;
class GameObject;

struct ScreenParts {
    // Shows or hides child `index` of `parent`; a missing parent or child is skipped.
    static void showChild(GameObject* parent, int index, bool shown);
    // The object at a scene path, for controls that name a panel; logs an error line
    // naming the caller when there is none.
    static GameObject* findPanel(const Component& caller, const std::string& path);
};

}  // namespace sj
