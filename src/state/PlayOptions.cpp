/*
 * Moves the PlayOptions fields to and from the saved game's store by walking the reflected field
 * list, so a string or int field added there needs no change here. Store and log are borrowed from
 * StaticValues, which must be bound first.
 */
#include "state/PlayOptions.h"

#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"
#include "state/StaticValues.h"

using namespace engine;

void PlayOptions::load() {
    const PersistentStore* store = StaticValues::boundStore();
    if (!store) return;
    Log* log = StaticValues::boundLog();
    for (const FieldInfo* f : typeOf<PlayOptions>().allFields()) {
        void* v = f->address(nullptr);
        if (f->type == &fieldType<std::string>()) {
            *static_cast<std::string*>(v) = store->getString(f->name, *static_cast<const std::string*>(f->initial.get()));
            continue;
        }
        // Whatever is not a string is taken to be an int, unchecked; a field of another type needs
        // its own branch here and in save().
        const int initial = *static_cast<const int*>(f->initial.get());
        const int stored = store->getInt(f->name, initial);
        // Out of range means back to the initial value, not to the nearest bound: a stored
        // conePalette of 7 reads as 0, not 2.
        const bool inRange = !f->range || (stored >= f->range->first && stored <= f->range->second);
        *static_cast<int*>(v) = inRange ? stored : initial;
        if (!inRange && log)
            log->warning("Saved value \"{}\" {} is outside {} to {}; read as {}", f->name, stored, f->range->first,
                         f->range->second, initial);
    }
}

void PlayOptions::save() {
    PersistentStore* store = StaticValues::boundStore();
    if (!store) {
        if (Log* log = StaticValues::boundLog()) log->error("PlayOptions: no store to save to");
        return;
    }
    for (const FieldInfo* f : typeOf<PlayOptions>().allFields()) {
        void* v = f->address(nullptr);
        if (f->type == &fieldType<std::string>()) store->setString(f->name, *static_cast<std::string*>(v));
        else store->setInt(f->name, *static_cast<int*>(v));
    }
    store->save();
}

void PlayOptions::resetToInitial() { resetFields(typeOf<PlayOptions>(), nullptr); }
