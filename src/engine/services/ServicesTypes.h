#pragma once
// registerServicesTypes: the components, records and enums of engine/services, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerServicesTypes();

}  // namespace engine
