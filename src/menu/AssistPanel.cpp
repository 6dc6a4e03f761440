/*
 * Shows and changes the play options held in PlayOptions. The panel keeps no copy of them: each
 * toggle or palette step writes the shared value, then changed() saves it and rewrites the row
 * texts. The texts are also refreshed at start and at every show.
 */
#include "menu/AssistPanel.h"

#include "i18n/lang_static.h"
#include "state/PlayOptions.h"

namespace {

const std::string& onOff(int value) { return value ? lang_static::assist_on : lang_static::assist_off; }

// Index 0 and any index without a name of its own get the first palette's name.
const std::string& paletteName(int index) {
    switch (index) {
    case 1: return lang_static::cone_palette1;
    case 2: return lang_static::cone_palette2;
    default: return lang_static::cone_palette0;
    }
}

}  // namespace

void AssistPanel::start() { refresh(); }

void AssistPanel::show() {
    refresh();
    if (panel) panel->setActive(true);
}

void AssistPanel::close() {
    if (panel) panel->setActive(false);
}

void AssistPanel::toggleGhost() {
    PlayOptions::ghost = PlayOptions::ghost ? 0 : 1;
    changed();
}

void AssistPanel::toggleAssist() {
    PlayOptions::assist = PlayOptions::assist ? 0 : 1;
    changed();
}

void AssistPanel::nextPalette() {
    PlayOptions::conePalette = (PlayOptions::conePalette + 1) % PlayOptions::kPalettes;
    changed();
}

void AssistPanel::previousPalette() {
    // Adding kPalettes first keeps the left side of % from going negative: from 0 the sum is
    // kPalettes - 1, the last palette, where -1 % kPalettes would stay -1.
    PlayOptions::conePalette = (PlayOptions::conePalette + PlayOptions::kPalettes - 1) % PlayOptions::kPalettes;
    changed();
}

void AssistPanel::refresh() {
    if (ghostText) ghostText->text = onOff(PlayOptions::ghost);
    if (assistText) assistText->text = onOff(PlayOptions::assist);
    if (paletteText) paletteText->text = paletteName(PlayOptions::conePalette);
}

void AssistPanel::changed() {
    PlayOptions::save();
    refresh();
}
