#pragma once
// Makes the menu, selection and loading screens' classes known to scene files.
namespace sj {
void registerFrontEndClasses();
}
