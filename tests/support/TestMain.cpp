// The main of every test program: the types of the modules it links, then
// the tests.

#include "main/LinkedTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    registerLinkedTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
