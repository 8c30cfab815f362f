#pragma once
// Writes the game's identifier within the advertising layer into the saved text
// "GameId" when its object is created. The identifier names the folder of the shipped
// advertising files ("snapjaw/" -> "snapjaw/UserDetails.xml", "snapjaw/ConsentS1.jpg").
#include <optional>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class GameId : public Component {
public:
    static void Describe(ClassBuilder<GameId>& c);

    std::string gameid;

    void Awake() override;

    // The saved identifier when it is safe to build file names from: letters, digits,
    // dots, underscores and dashes, an optional "/" at the end, no "..", no leading dot.
    // The saved keys can be edited by hand, so anything else is refused with an error
    // line. An absent identifier is "" (the files sit in the shipped-assets folder).
    static std::optional<std::string> savedFolder();
    static bool isSafe(const std::string& id);
};

}  // namespace sj
