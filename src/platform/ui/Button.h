#pragma once
// A push button: a press and release on it, while it is interactable, runs its click
// listeners once. Its look is the graphics on and under its object.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace sj {

class Button : public Selectable {
public:
    static void Describe(ClassBuilder<Button>& c);

    void clicked(PointerEventData&) override { onClick.Invoke(); }

    ClickEvent onClick;
};

}  // namespace sj
