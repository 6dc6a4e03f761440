/*
 * Copies one column of a fixed text table into the static strings of language. fill walks the
 * fields registered for the class and asks builtIn for each name, so a registered name and its key
 * in kRows have to match exactly. resetToInitial walks the same fields, but clears them without
 * consulting the table.
 */
#include "i18n/language.h"

namespace {

// Has to equal the number of Language enumerators, because builtIn uses the enumerator's value as
// a column index without a range check.
constexpr int kLanguages = 5;

// Russian, English, Spanish, French, Portuguese; null: not written. The
// French play text has a no-break space before "!".
struct Row {
    const char* key;
    const char* text[kLanguages];
};

// clang-format off
const Row kRows[] = {
    {"coins", {"Деньги: ", "Coins: ", "Monedas: ", "Pièces: ", "Moedas: "}},
    {"close", {"Закрыть", "CLOSE", "cerrar", "fermer", "fechar"}},
    {"claim", {"Получить", "claim", "reclamo", "revendication", "reclamar"}},
    {"day", {"День ", "Day ", "Dia ", "Jour ", "Dia "}},
    {"grab_sasuasage", {"Схвати сосику", "Grab the sausage", "Agarra la salchicha", "Prenez la saucisse", "Pegue a salsicha"}},
    {"an_go_home", {"И беги домой", "And go home", "Y vete a casa", "Et rentrez chez vous", "E vá para casa"}},
    {"play", {"Старт!", "Play!", "¡Juega!", "Joue\u00A0!", "Jogue!"}},
    {"speed", {"скорость x2", "speed x2", "velocidad x2", "vitesse x2", "velocidade x2"}},
    {"apply", {"Применить", "APPLY", "APLICAR", "APPLIQUER", "APLICAR"}},
    {"buy", {"КУПИТЬ", "BUY", "COMPRAR", "ACHETER", "COMPRAR"}},
    {"exit", {"ВЫЙТИ", "EXIT", "SALIR", "SORTIE", "SAIR"}},
    {"skip_intro", {"ПРОПУСТИТЬ НАЧАЛО", "SKIP INTRO", "SALTAR INTRO", "SAUTEZ L'INTRO", "PULAR INTRODUÇÃO"}},
    {"level_fail", {"УРОВЕНЬ НЕ ПРОЙДЕН", "Level Fail", "Error \n de nivel", "Échec \n du niveau", "Falha de nível"}},
    {"level_finish", {"УРОВЕНЬ \n ПРОЙДЕН", "Level Finish", "Nivel \n de acabado", "Niveau \n de finition", "Nível finalizado"}},
    {"rate_block_text", {"ОЦЕНИТЕ ИГРУ И ПОЛУЧИТЕ НАГРАДУ ШЛЯПОЙ \n Шляпа дает +2хп",
                         "RATE THE GAME AND GET A REWARD WITH A HAT \n hat gives +2hp",
                         "EVALUAR EL JUEGO Y OBTENER UNA RECOMPENSA CON UN SOMBRERO \n el sombrero da +2hp",
                         "ÉVALUEZ LE JEU ET OBTENEZ UNE RÉCOMPENSE AVEC UN CHAPEAU \n ce chapeau donne +2hp",
                         "AVALIE O JOGO E GANHE UMA RECOMPENSA COM UM CHAPÉU \n que dá +2hp"}},
    {"level", {"УРОВЕНЬ ", "Level ", nullptr, nullptr, nullptr}},
};
// clang-format on

}  // namespace

const char* language::builtIn(std::string_view key, Language which) {
    for (const Row& row : kRows)
        if (key == row.key) return row.text[int(which)];
    // A key with no row ends here; the caller gets the same null as for an unwritten cell.
    return nullptr;
}

void language::fill(Language which) {
    // Static fields need no object for their address, and the cast relies on the registered fields
    // being std::string. The null test keeps a null pointer out of the assignment: going from
    // English to Spanish leaves level at "Level ".
    for (const engine::FieldInfo& field : engine::typeOf<language>().fields)
        if (const char* text = builtIn(field.name, which)) *static_cast<std::string*>(field.address(nullptr)) = text;
}

void language::ru() { fill(Language::Russian); }
void language::en() { fill(Language::English); }

void language::resetToInitial() {
    for (const engine::FieldInfo& field : engine::typeOf<language>().fields) static_cast<std::string*>(field.address(nullptr))->clear();
}
