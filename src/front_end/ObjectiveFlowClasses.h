#pragma once
// The screens of the objective flow: main menu, player, mode and level selection.
namespace sj {
void registerObjectiveFlowClasses();
}
