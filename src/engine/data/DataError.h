#pragma once
// DataError: a data file or asset that cannot be used. The message names the
// file and, where there is one, the object, component and field, and says
// what was expected. The data layer catches it at its edges; it never
// reaches the game.

#include <stdexcept>

namespace engine {

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
