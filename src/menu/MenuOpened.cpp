/*
 * Waits in a routine for the delay, then invokes onOpened once.
 */
#include "menu/MenuOpened.h"

void MenuOpened::start() { startRoutine(raise()); }

engine::Routine MenuOpened::raise() {
    co_await engine::waitSeconds(delay);
    onOpened.invoke();
}
