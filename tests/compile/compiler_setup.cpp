/*
 * Joins mode and directives into the label by which the hostile tests find a setup's failures.
 */
#include "tests/compile/compiler_setup.h"

namespace quotary::testing {

std::string CompilerSetup::Name() const {
    std::string name = "-M" + std::string(ModeName(mode));
    if (!directives.empty()) {
        name += " " + std::string(directives);
    }
    return name;
}

}  // namespace quotary::testing
