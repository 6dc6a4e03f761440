// Fuzzes the decoder of the saved lists (owned colours, hats, furniture):
// any text gives a list, never a crash, and the list it gives writes out
// and reads back to itself.

#include "engine/core/Log.h"
#include "state/StaticValues.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Log* log = [] {
        auto* l = new engine::Log;
        l->clearSinks();
        return l;
    }();
    StaticValues::bindStore(nullptr, log);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> list = StaticValues::StringToList(text, "buying");
    const std::string written = StaticValues::ListToString(list);
    if (StaticValues::StringToList(written, "buying") != list) std::abort();
    if (StaticValues::ListToString(StaticValues::StringToList(written)) != written) std::abort();
    return 0;
}
