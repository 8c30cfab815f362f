/*
 * Draws an index once in Start and activates that entry of the list; the other entries are left as
 * the layout has them.
 */
#include "front_end/Maincarcodile_Main.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace sj {

void Maincarcodile_Main::Describe(ClassBuilder<Maincarcodile_Main>& c) {
    c.field("cardile", &Maincarcodile_Main::cardile).field("a", &Maincarcodile_Main::a);
}

void Maincarcodile_Main::Start() {
    a = Random::Range(0, 3);
    // A list shorter than the draw, or an empty entry, shows nothing.
    if (a < static_cast<int>(cardile.size()) && cardile[static_cast<size_t>(a)])
        cardile[static_cast<size_t>(a)]->SetActive(true);
}

}  // namespace sj
