#include "effects/playevents.h"

#include "platform/core/GameObject.h"

namespace sj {

void playevents::Describe(ClassBuilder<playevents>& c) {
    c.field("chicks1", &playevents::chicks1)
        .field("chicks2", &playevents::chicks2)
        .field("blood", &playevents::blood)
        .op("playanim", &playevents::playanim)
        .op("wait", &playevents::wait);
}

void playevents::playanim() {
    if (chicks1) chicks1->SetActive(false);
    if (chicks2) chicks2->SetActive(true);
    if (blood) blood->SetActive(true);
    // Every call schedules its own clean-up; an earlier one is not replaced.
    Invoke("wait", 7);
}

void playevents::wait() {
    if (blood) blood->SetActive(false);
    if (chicks2) chicks2->SetActive(false);
}

}  // namespace sj
