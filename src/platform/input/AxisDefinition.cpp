#include "platform/input/AxisDefinition.h"

namespace sj {

std::vector<AxisDefinition> AxisDefinition::defaults() {
    AxisDefinition horizontal{"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}};
    AxisDefinition vertical{"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}};
    // Run and the fire button are on or off: they jump to their value.
    AxisDefinition run{"run", {}, {KeyCode::LeftShift, KeyCode::RightShift}, 1000, 1000};
    AxisDefinition fire{"Fire1", {}, {KeyCode::LeftControl, KeyCode::Mouse0}, 1000, 1000};
    return {horizontal, vertical, run, fire};
}

}  // namespace sj
