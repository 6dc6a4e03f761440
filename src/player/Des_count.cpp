/*
 * Polls the number of direct children and switches object lists by it.
 */
#include "player/Des_count.h"

using namespace engine;

namespace {

void showAll(std::vector<Ref<GameObject>>& objects, bool show) {
    for (auto& o : objects)
        if (o) o->setActive(show);
}

}  // namespace

void Des_count::fixedUpdate() {
    const int n = transform()->childCount();
    if (n == 0) {
        showAll(active, true);
        showAll(deactive, false);
    }
    // With count_angry 2 this holds at two, one and no children, so an empty group switches both
    // pairs.
    if (count_angry >= n) {
        showAll(angry, true);
        showAll(angrydeactive, false);
    }
}
