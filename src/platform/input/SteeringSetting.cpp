/*
 * Saves the player's steering choice through DirectSteering and shows the scheme in force on an
 * optional label. Each operation saves first and then has refresh read the saved scheme back, so
 * the component holds no copy that could disagree with it. Start runs the same refresh, so the
 * text also reflects a choice saved earlier.
 */
#include "platform/input/SteeringSetting.h"

#include "platform/input/DirectSteering.h"
#include "platform/ui/Text.h"

namespace sj {

void SteeringSetting::Describe(ClassBuilder<SteeringSetting>& c) {
    c.field("label", &SteeringSetting::label)
        .field("directWords", &SteeringSetting::directWords)
        .field("classicWords", &SteeringSetting::classicWords)
        .field("automaticWords", &SteeringSetting::automaticWords)
        .op("UseDirectSteering", &SteeringSetting::UseDirectSteering)
        .op("UseClassicSteering", &SteeringSetting::UseClassicSteering)
        .op("ToggleSteering", &SteeringSetting::ToggleSteering);
}

void SteeringSetting::UseDirectSteering() {
    DirectSteering::saveScheme(DirectSteering::Scheme::Direct);
    refresh();
}

void SteeringSetting::UseClassicSteering() {
    DirectSteering::saveScheme(DirectSteering::Scheme::Classic);
    refresh();
}

void SteeringSetting::ToggleSteering() {
    // The device default is direct on a phone, so from there the toggle goes to classic.
    if (DirectSteering::savedScheme() == DirectSteering::Scheme::Classic)
        UseDirectSteering();
    else
        UseClassicSteering();
}

void SteeringSetting::refresh() {
    // Without a label the choice has still been saved by the caller; only the text is skipped.
    if (!label) return;
    switch (DirectSteering::savedScheme()) {
        case DirectSteering::Scheme::Direct: label->text = directWords; break;
        case DirectSteering::Scheme::Classic: label->text = classicWords; break;
        case DirectSteering::Scheme::Automatic: label->text = automaticWords; break;
    }
}

}  // namespace sj
