/*
 * Supplies the three hint texts; the rest comes from SausageHunt.
 */
#include "levels/Out3.h"

#include "i18n/lang_static.h"

SausageHunt::Texts Out3::texts() const {
    return {lang_static::level12_1, lang_static::level12_2, lang_static::level12_3};
}
