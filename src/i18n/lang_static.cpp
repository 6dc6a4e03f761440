/*
 * Holds the built-in texts for each key in five languages and copies one column of that table into
 * the static strings that screens such as level_ui read. A language function, or chooseFor once it
 * has cut a device code down to its letters, leads to write; write walks the registered fields and
 * asks builtIn for each name, and builtIn finds the row through findRow. The strings are one
 * shared set, so a switch overwrites the last one and readers get the language written most
 * recently. builtIn only reads the table, appendTexts only the live strings.
 */
#include "i18n/lang_static.h"

#include <cctype>
#include <cstring>

namespace {

// One row per key: Russian, English, German, French, Italian. French puts a
// no-break space (\u00A0) before ":", "!" and "?", as French type does.
// Buy_without ends with a blank and coins begins with one, so the two
// enclose a number; the score, record, rank and counter texts end with a
// colon and a blank, except the English counters, which end at the colon.
// Names stay as they are: Timur and Dana (in Russian Тимур and Даны).
struct Row {
    // Must be spelled exactly like the registered name of the field it fills, capitals included:
    // "High", "Hat" and "Buy" start with a capital, "low" and "medium" do not. A row whose key
    // matches no field still answers builtIn, but write never reaches it. Keys that happen to
    // share a text, such as level3_3 and level4_3 ("Now run away"), have rows of their own, so
    // changing one leaves the other as it was.
    const char* key;
    // The position in this array is the language: builtIn indexes it with the number of the
    // Language value, so the enum and the columns have to keep the same order. In the row "play",
    // column 0 is the Russian text, 1 is "Play", 2 is "Spielen", 3 is "Jouer" and 4 is "Gioca". A
    // row with too few texts still compiles, and its last pointers are null; write then skips that
    // field, which goes on showing the language before. When a language is added, every row
    // therefore needs its new text at the same place.
    const char* text[lang_static::kLanguageCount];
};

// clang-format off
const Row kRows[] = {
    // Menu words.
    {"skin", {"Окрас", "Skin", "Fell", "Pelage", "Manto"}},
    {"level", {"Уровень", "Level", "Level", "Niveau", "Livello"}},
    {"upgrade", {"Улучшение", "Upgrade", "Verbesserung", "Amélioration", "Potenziamento"}},
    {"max", {"МАКСИМУМ", "MAXIMUM", "MAXIMUM", "MAXIMUM", "MASSIMO"}},
    {"price", {"Цена", "Price", "Preis", "Prix", "Prezzo"}},
    {"health", {"Здоровье", "Health", "Gesundheit", "Santé", "Salute"}},
    {"speed", {"Скорость", "Speed", "Tempo", "Vitesse", "Velocità"}},
    {"Buy", {"Купить за 100 монет", "Buy for 100 coins", "Kaufen für 100 Münzen", "Acheter pour 100 pièces",
             "Acquista per 100 monete"}},
    {"privacy", {"ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", "PRIVACY POLICY", "DATENSCHUTZERKLÄRUNG",
                 "POLITIQUE DE CONFIDENTIALITÉ", "INFORMATIVA SULLA PRIVACY"}},
    {"win", {"ПОБЕДА", "WIN", "SIEG", "VICTOIRE", "VITTORIA"}},
    {"fail", {"НЕУДАЧА!", "FAIL!", "VERLOREN!", "ÉCHEC\u00A0!", "SCONFITTA!"}},

    // Level messages and counters.
    {"level1_1", {"Помоги котёнку, он голоден :(. Схвати сосиску на кухне",
                  "Help the kitten, he's hungry :(. Grab a sausage in the kitchen",
                  "Hilf dem Kätzchen, es hat Hunger :(. Schnapp dir eine Wurst in der Küche",
                  "Aide le chaton, il a faim :(. Attrape une saucisse dans la cuisine",
                  "Aiuta il gattino, ha fame :(. Prendi una salsiccia in cucina"}},
    {"level1_2", {"Остерегайся робота-пылесоса, он опасен и издаёт странные звуки",
                  "Beware of the vacuum cleaner robot, it's dangerous and makes strange noises",
                  "Vorsicht vor dem Staubsaugerroboter, er ist gefährlich und macht seltsame Geräusche",
                  "Méfie-toi du robot aspirateur, il est dangereux et fait des bruits étranges",
                  "Attento al robot aspirapolvere, è pericoloso e fa strani rumori"}},
    {"level1_3", {"Отлично! Теперь беги из дома", "Great! Now run out of the house",
                  "Super! Jetzt lauf aus dem Haus", "Génial\u00A0! Maintenant, sors vite de la maison",
                  "Ottimo! Ora corri fuori di casa"}},
    {"level2_1", {"Найди сосиску и убегай", "Find the sausage and escape", "Finde die Wurst und flieh",
                  "Trouve la saucisse et enfuis-toi", "Trova la salsiccia e scappa"}},
    {"level3_1", {"О нет, кухня закрыта :( Найди способ открыть",
                  "Oh no, the kitchen is closed :( Find a way to open it",
                  "Oh nein, die Küche ist zu :( Finde einen Weg, sie zu öffnen",
                  "Oh non, la cuisine est fermée :( Trouve un moyen de l'ouvrir",
                  "Oh no, la cucina è chiusa :( Trova un modo per aprirla"}},
    {"level3_2", {"Отлично, решетка открылась", "Excellent, the grate has opened", "Ausgezeichnet, das Gitter ist offen",
                  "Excellent, la grille s'est ouverte", "Eccellente, la grata si è aperta"}},
    {"level3_3", {"А теперь убегай", "Now run away", "Und jetzt lauf weg", "Et maintenant, enfuis-toi", "E ora scappa"}},
    {"level4_1", {"Это Тимур, он тебя не пустит на кухню отвлеки его, например сломай его ноутбук",
                  "This is Timur, he won't let you into the kitchen distract him, for example break his laptop",
                  "Das ist Timur, er lässt dich nicht in die Küche. Lenk ihn ab, mach zum Beispiel seinen Laptop kaputt",
                  "Voici Timur, il ne te laissera pas entrer dans la cuisine. Distrais-le, par exemple en cassant son ordinateur portable",
                  "Questo è Timur, non ti lascerà entrare in cucina. Distrailo, per esempio rompi il suo portatile"}},
    {"level4_2", {"Отлично, но Тимур теперь злой опасайся его", "Great, but now Timur is angry beware of him",
                  "Super, aber jetzt ist Timur wütend. Nimm dich vor ihm in Acht",
                  "Bravo, mais maintenant Timur est en colère. Méfie-toi de lui",
                  "Ottimo, ma ora Timur è arrabbiato. Stai attento a lui"}},
    {"level4_3", {"А теперь убегай", "Now run away", "Und jetzt lauf weg", "Et maintenant, enfuis-toi", "E ora scappa"}},
    {"level5_1", {"Твои хозяева расставили ловушки остерегайся их", "Your owners have set traps be careful",
                  "Deine Besitzer haben Fallen aufgestellt. Sei vorsichtig", "Tes maîtres ont posé des pièges. Sois prudent",
                  "I tuoi padroni hanno piazzato delle trappole. Fai attenzione"}},
    {"level6_1", {"Охх эти цветы... Давай сломаем все горшки", "Ooh these flowers... Let's break all the pots",
                  "Ohh, diese Blumen... Lass uns alle Töpfe zerbrechen", "Oh, ces fleurs... Cassons tous les pots",
                  "Ohh, questi fiori... Rompiamo tutti i vasi"}},
    {"level6_2", {"Отлично с первым покончено. Только берегись Даны!",
                  "Excellent, the first one is done. Just watch out for Dana!",
                  "Ausgezeichnet, der erste ist geschafft. Pass nur auf Dana auf!",
                  "Excellent, le premier est fait. Fais juste attention à Dana\u00A0!",
                  "Eccellente, il primo è fatto. Però attento a Dana!"}},
    {"level6_3", {"Теперь самое время убегать из дома", "Now's the time to run out of the house",
                  "Jetzt ist es Zeit, aus dem Haus zu laufen", "C'est le moment de sortir de la maison en courant",
                  "Ora è il momento di correre fuori di casa"}},
    {"level6_4", {"Осталось цветов: ", "Flowers left:", "Übrige Blumen: ", "Fleurs restantes\u00A0: ", "Fiori rimasti: "}},
    {"level7_1", {"О нет, в доме появилась мышь поймай ее!", "Oh no, there's a mouse in the house catch it!",
                  "Oh nein, im Haus ist eine Maus. Fang sie!", "Oh non, il y a une souris dans la maison. Attrape-la\u00A0!",
                  "Oh no, c'è un topo in casa. Prendilo!"}},
    {"level8_1", {"О нет крыс стало слишком много, надо их всех поймать",
                  "Oh no, there are too many rats we need to catch them all",
                  "Oh nein, es gibt zu viele Ratten. Wir müssen sie alle fangen",
                  "Oh non, il y a trop de rats. Il faut tous les attraper",
                  "Oh no, ci sono troppi ratti. Dobbiamo catturarli tutti"}},
    {"level8_2", {"Осталось крыс: ", "Rats left:", "Übrige Ratten: ", "Rats restants\u00A0: ", "Ratti rimasti: "}},
    {"level9_1", {"УЖАС ДОМА ПОЖАР БЕГИ!!!", "HORROR HOUSE FIRE RUN!!!", "HILFE, DAS HAUS BRENNT! LAUF!!!",
                  "HORREUR, LA MAISON BRÛLE, COURS\u00A0!!!", "ORRORE, LA CASA BRUCIA, CORRI!!!"}},
    {"level10_1", {"Это бонусный уровень, собери как можно больше монет за 1 минуту",
                   "This is a bonus level, collect as many coins as possible in 1 minute",
                   "Das ist ein Bonuslevel. Sammle in 1 Minute so viele Münzen wie möglich",
                   "C'est un niveau bonus, ramasse le plus de pièces possible en 1 minute",
                   "Questo è un livello bonus, raccogli più monete possibile in 1 minuto"}},
    {"level11_1", {"Дома так было хорошо... А теперь придется искать сосику в городе.",
                   "It was so good at home... And now we'll have to look for a sausage in the city.",
                   "Zu Hause war es so schön... Und jetzt müssen wir in der Stadt eine Wurst suchen.",
                   "On était si bien à la maison... Et maintenant, il va falloir chercher une saucisse en ville.",
                   "Si stava così bene a casa... E ora dovremo cercare una salsiccia in città."}},
    {"level11_2", {"Стрелочка тебе поможет ее найти, но остерегайся машин!",
                   "The arrow will help you find it, but beware of cars!",
                   "Der Pfeil hilft dir, sie zu finden, aber pass auf die Autos auf!",
                   "La flèche t'aidera à la trouver, mais attention aux voitures\u00A0!",
                   "La freccia ti aiuterà a trovarla, ma attento alle auto!"}},
    {"level12_1", {"Оказывается в городе много еды, давай найдем все сосиски",
                   "Turns out there's a lot of food in the city let's find all the sausages",
                   "In der Stadt gibt es viel zu essen. Lass uns alle Würste finden",
                   "Il y a plein de nourriture en ville, trouvons toutes les saucisses",
                   "In città c'è un sacco di cibo, troviamo tutte le salsicce"}},
    {"level12_2", {"Отлично давай еще 2 найдем", "Great let's find two more", "Super, lass uns noch zwei finden",
                   "Super, trouvons-en encore deux", "Ottimo, troviamone altre due"}},
    {"level12_3", {"Отлично давай найдем последнюю", "Great let's find the last one", "Super, lass uns die letzte finden",
                   "Super, trouvons la dernière", "Ottimo, troviamo l'ultima"}},
    {"level13_1", {"Давай найдем все сосиски", "Let's find all the sausages", "Lass uns alle Würste finden",
                   "Trouvons toutes les saucisses", "Troviamo tutte le salsicce"}},
    {"level13_2", {"Отлично давай еще 2 найдем", "Great let's find two more", "Super, lass uns noch zwei finden",
                   "Super, trouvons-en encore deux", "Ottimo, troviamone altre due"}},
    {"level13_3", {"Отлично давай найдем последнюю", "Great let's find the last one", "Super, lass uns die letzte finden",
                   "Super, trouvons la dernière", "Ottimo, troviamo l'ultima"}},
    {"level13_4", {"Черт собака охраняет сосиску, надо ее взять пока она не видит",
                   "Damn, a dog is guarding the sausage, we need to take it while she doesn't see us",
                   "Mist, ein Hund bewacht die Wurst. Wir müssen sie schnappen, solange er uns nicht sieht",
                   "Zut, un chien garde la saucisse, il faut la prendre pendant qu'il ne nous voit pas",
                   "Accidenti, un cane fa la guardia alla salsiccia, dobbiamo prenderla mentre non ci vede"}},
    {"level14_1", {"Время охоты! Давай поймаем 10 крыс", "Hunting time! Let's catch 10 rats",
                   "Jagdzeit! Lass uns 10 Ratten fangen", "C'est l'heure de la chasse\u00A0! Attrapons 10 rats",
                   "È ora di cacciare! Catturiamo 10 ratti"}},
    {"level14_2", {"Поймано крыс: ", "Rats caught:", "Gefangene Ratten: ", "Rats attrapés\u00A0: ", "Ratti catturati: "}},
    {"level15_1", {"Время охоты! Давай поймаем всех крыс", "Hunting time! Let's catch all the rats",
                   "Jagdzeit! Lass uns alle Ratten fangen", "C'est l'heure de la chasse\u00A0! Attrapons tous les rats",
                   "È ora di cacciare! Catturiamo tutti i ratti"}},
    {"level15_2", {"Осталось крыс: ", "Rats left:", "Übrige Ratten: ", "Rats restants\u00A0: ", "Ratti rimasti: "}},
    {"levelinf_1", {"Давай найдем сосиску", "Let's find the sausage", "Lass uns die Wurst finden", "Trouvons la saucisse",
                    "Troviamo la salsiccia"}},

    // Settings, shop and menu words.
    {"graphic", {"Настройки графики", "Graphics Settings", "Grafikeinstellungen", "Paramètres graphiques",
                 "Impostazioni grafiche"}},
    {"low", {"Низкий", "Low", "Niedrig", "Faible", "Bassa"}},
    {"medium", {"Средний", "Medium", "Mittel", "Moyenne", "Media"}},
    {"High", {"Высокий", "High", "Hoch", "Élevée", "Alta"}},
    {"frameRate", {"Показывать частоту кадров", "Show frame rate", "Bildrate anzeigen", "Afficher les images par seconde",
                   "Mostra i fotogrammi al secondo"}},
    {"shareLocation", {"Делиться моим местоположением", "Share my location", "Meinen Standort teilen",
                       "Partager ma position", "Condividi la mia posizione"}},
    {"locationQuestion",
     {"Можно игре один раз при запуске отправлять ваше точное местоположение в свою статистику? Это можно изменить в настройках в любое время.",
      "May the game send your precise location to its statistics once at start-up? You can change this in the settings at any time.",
      "Darf das Spiel beim Start einmal deinen genauen Standort an seine Statistik senden? Du kannst das jederzeit in den Einstellungen ändern.",
      "Le jeu peut-il envoyer une fois au démarrage ta position précise à ses statistiques\u00A0? Tu peux changer cela à tout moment dans les réglages.",
      "Il gioco può inviare una volta all'avvio la tua posizione precisa alle sue statistiche? Puoi cambiarlo in qualsiasi momento nelle impostazioni."}},
    {"locationYes", {"Да", "Yes", "Ja", "Oui", "Sì"}},
    {"locationNo", {"Не сейчас", "Not now", "Nicht jetzt", "Pas maintenant", "Non ora"}},
    {"RandomReward", {"Случайное улучшение", "Random Upgrade", "Zufällige Verbesserung", "Amélioration aléatoire",
                      "Potenziamento casuale"}},
    {"restart", {"Начать сначала", "Start Over", "Neu beginnen", "Recommencer", "Ricomincia"}},
    {"freeMode", {"Свободный режим", "Free Mode", "Freier Modus", "Mode libre", "Modalità libera"}},
    {"freeModeError", {"Свободный режим доступен после \r\n10 уровня", "Free mode is available after \r\nlevel 10",
                       "Der freie Modus ist verfügbar nach \r\nLevel 10", "Le mode libre est disponible après \r\nle niveau 10",
                       "La modalità libera è disponibile dopo \r\nil livello 10"}},
    {"gifts", {"Призы", "Gifts", "Geschenke", "Cadeaux", "Regali"}},
    {"Hat", {"Шляпы", "Hats", "Hüte", "Chapeaux", "Cappelli"}},
    {"interior", {"Интерьер", "Interior", "Einrichtung", "Intérieur", "Arredamento"}},
    {"Buy_without", {"Купить за ", "Buy for ", "Kaufen für ", "Acheter pour ", "Acquista per "}},
    {"coins", {" монет", " coins", " Münzen", " pièces", " monete"}},
    {"apply", {"Применить", "Apply", "Anwenden", "Appliquer", "Applica"}},
    {"plants", {"Растения", "Plants", "Pflanzen", "Plantes", "Piante"}},
    {"chairs", {"Стулья", "Chairs", "Stühle", "Chaises", "Sedie"}},
    {"carpet", {"Ковры", "Carpets", "Teppiche", "Tapis", "Tappeti"}},
    {"selected", {"Выбрано", "Selected", "Ausgewählt", "Sélectionné", "Selezionato"}},
    {"buyed", {"Куплено", "Purchased", "Gekauft", "Acheté", "Acquistato"}},
    {"menu", {"В меню", "To Menu", "Zum Menü", "Au menu", "Al menu"}},
    {"loading", {"Загрузка...", "Loading...", "Wird geladen...", "Chargement...", "Caricamento..."}},
    {"play", {"Играть", "Play", "Spielen", "Jouer", "Gioca"}},
    {"tron", {"Королевский трон", "Royal Throne", "Königsthron", "Trône royal", "Trono reale"}},
    {"crown", {"Корона", "Crown", "Krone", "Couronne", "Corona"}},
    {"share", {"Поделиться игрой", "Share the game", "Spiel teilen", "Partager le jeu", "Condividi il gioco"}},

    // Chapter, mode and level titles.
    {"chapter1", {"Глава 1: Дом", "Chapter 1: Home", "Kapitel 1: Zuhause", "Chapitre 1\u00A0: Maison", "Capitolo 1: Casa"}},
    {"chapter2", {"Глава 2: Город", "Chapter 2: City", "Kapitel 2: Stadt", "Chapitre 2\u00A0: Ville", "Capitolo 2: Città"}},
    {"run_mode", {"Режим побега", "Escape mode", "Fluchtmodus", "Mode évasion", "Modalità fuga"}},
    {"robot_vacum", {"Робот пылесос", "Robot vacuum", "Staubsaugerroboter", "Robot aspirateur", "Robot aspirapolvere"}},
    {"kitchen", {"Кухня", "Kitchen", "Küche", "Cuisine", "Cucina"}},
    {"kitchen_close", {"Кухня закрыта :(", "Kitchen is closed :(", "Die Küche ist zu :(", "La cuisine est fermée :(",
                       "La cucina è chiusa :("}},
    {"timur", {"Тимур", "Timur", "Timur", "Timur", "Timur"}},
    {"obstacle", {"Препятствия", "Obstacles", "Hindernisse", "Obstacles", "Ostacoli"}},
    {"crush_flower", {"Сломай все цветы", "Break all the flowers", "Zerbrich alle Blumen", "Casse toutes les fleurs",
                      "Rompi tutti i fiori"}},
    {"mouse", {"Мышь в доме", "Mouse in the house", "Maus im Haus", "Une souris dans la maison", "Topo in casa"}},
    {"more_mouse", {"Много мышей", "Lots of mice", "Viele Mäuse", "Plein de souris", "Tanti topi"}},
    {"fire", {"Пожар", "Fire", "Feuer", "Incendie", "Incendio"}},
    {"bonus", {"Бонусный уровень", "Bonus level", "Bonuslevel", "Niveau bonus", "Livello bonus"}},
    {"find_sausage", {"Поиск сосиски", "Sausage search", "Wurstsuche", "Chasse à la saucisse", "Caccia alla salsiccia"}},
    {"more_food", {"Много еды", "Lots of food", "Viel Essen", "Plein de nourriture", "Tanto cibo"}},
    {"dogs", {"Собаки", "Dogs", "Hunde", "Chiens", "Cani"}},
    {"rats", {"Ловля крыс", "Rat catching", "Rattenjagd", "Chasse aux rats", "Caccia ai ratti"}},

    // Mode texts and run scores. The Russian score text starts with a Latin C.
    {"chapter2_locked", {"Вторая глава откроется после того как вы полностью пройдете первую главу",
                         "The second chapter will open after you fully complete the first chapter.",
                         "Das zweite Kapitel wird freigeschaltet, sobald du das erste Kapitel vollständig abgeschlossen hast.",
                         "Le deuxième chapitre s'ouvrira quand tu auras entièrement terminé le premier chapitre.",
                         "Il secondo capitolo si aprirà dopo che avrai completato interamente il primo capitolo."}},
    {"escape_mode_locked", {"Режим побега откроется после того как вы пройдите 5 уровней в первой главе",
                            "Escape mode will unlock after you pass 5 levels in the first chapter.",
                            "Der Fluchtmodus wird freigeschaltet, sobald du 5 Level im ersten Kapitel geschafft hast.",
                            "Le mode évasion se débloquera quand tu auras réussi 5 niveaux du premier chapitre.",
                            "La modalità fuga si sbloccherà dopo che avrai superato 5 livelli nel primo capitolo."}},
    {"freemode_locked", {"Свободный режим будет доступен после того как вы пройдете 1 уровень во второй главе",
                         "Freedom mode will be available after you complete 1 level in the second chapter.",
                         "Der freie Modus ist verfügbar, sobald du 1 Level im zweiten Kapitel abgeschlossen hast.",
                         "Le mode libre sera disponible quand tu auras terminé 1 niveau du deuxième chapitre.",
                         "La modalità libera sarà disponibile dopo che avrai completato 1 livello nel secondo capitolo."}},
    {"escape_description",
     {"В режиме побега ваша главная цель пробежать как можно дальше пока ваши хозяева не догнали вас. Собирайте монетки и устанавливайте новые рекорды",
      "In escape mode your main goal is to run as far as possible before your owners catch up with you. Collect coins and set new records.",
      "Im Fluchtmodus ist dein Hauptziel, so weit wie möglich zu laufen, bevor deine Besitzer dich einholen. Sammle Münzen und stelle neue Rekorde auf.",
      "En mode évasion, ton but principal est de courir le plus loin possible avant que tes maîtres ne te rattrapent. Ramasse des pièces et bats de nouveaux records.",
      "Nella modalità fuga il tuo obiettivo principale è correre il più lontano possibile prima che i tuoi padroni ti raggiungano. Raccogli monete e stabilisci nuovi record."}},
    {"rekord", {"Ваш рекорд: ", "Your record: ", "Dein Rekord: ", "Ton record\u00A0: ", "Il tuo record: "}},
    {"freemode_description",
     {"В свободном режиме можно гулять по городу и собирать монетки. Главная цель кота как и раньше найти сосику но вас никто не торопит можно посмотреть город:)",
      "In freedom mode you can walk around the city and collect coins. The cat's main goal remains the same - find a sausage, but there's no rush, you can explore the city :)",
      "Im freien Modus kannst du durch die Stadt spazieren und Münzen sammeln. Das Hauptziel der Katze bleibt dasselbe – eine Wurst finden, aber es eilt nicht, du kannst die Stadt erkunden :)",
      "En mode libre, tu peux te promener en ville et ramasser des pièces. Le but principal du chat reste le même – trouver une saucisse, mais rien ne presse, tu peux explorer la ville :)",
      "Nella modalità libera puoi passeggiare per la città e raccogliere monete. L'obiettivo principale del gatto resta lo stesso – trovare una salsiccia, ma non c'è fretta, puoi esplorare la città :)"}},
    {"leaderboard", {"Таблица лидеров", "Leaderboard", "Bestenliste", "Classement", "Classifica"}},
    {"score", {"Cчёт: ", "Score: ", "Punkte: ", "Score\u00A0: ", "Punteggio: "}},
    {"rang", {"Ранг: ", "Rank: ", "Rang: ", "Rang\u00A0: ", "Posizione: "}},
    {"get_for_ads", {"Получить за рекламу", "Get reward", "Belohnung holen", "Obtenir la récompense", "Ottieni la ricompensa"}},
    {"story", {"История", "Story", "Geschichte", "Histoire", "Storia"}},
    {"controls_title", {"Управление", "Controls", "Steuerung", "Commandes", "Comandi"}},
    {"controls_walk_up", {"Вверх", "Walk up", "Nach oben", "Vers le haut", "Su"}},
    {"controls_walk_down", {"Вниз", "Walk down", "Nach unten", "Vers le bas", "Giù"}},
    {"controls_walk_left", {"Влево", "Walk left", "Nach links", "À gauche", "Sinistra"}},
    {"controls_walk_right", {"Вправо", "Walk right", "Nach rechts", "À droite", "Destra"}},
    {"controls_paw_left", {"Левая лапа", "Left paw", "Linke Pfote", "Patte gauche", "Zampa sinistra"}},
    {"controls_paw_right", {"Правая лапа", "Right paw", "Rechte Pfote", "Patte droite", "Zampa destra"}},
    {"controls_pause", {"Пауза", "Pause", "Pause", "Pause", "Pausa"}},
    {"controls_press_key", {"Нажмите клавишу…", "Press a key…", "Taste drücken…", "Appuie sur une touche…", "Premi un tasto…"}},
    {"controls_taken", {"уже занята:", "is already used for", "ist schon belegt mit", "sert déjà à", "è già usato per"}},
    {"controls_reserved", {"занята самой игрой", "is kept by the game", "behält das Spiel für sich", "est réservée au jeu", "è riservato al gioco"}},
    {"controls_reset", {"Сбросить", "Reset", "Zurücksetzen", "Réinitialiser", "Ripristina"}},
    {"controls_back", {"Назад", "Back", "Zurück", "Retour", "Indietro"}},
    {"controls_pad", {"Кнопка", "Pad", "Pad", "Manette", "Pad"}},
    {"daily_run", {"Забег дня", "Daily run", "Tageslauf", "Course du jour", "Corsa del giorno"}},
    {"best_runs", {"Лучшие забеги", "Best runs", "Beste Läufe", "Meilleures courses", "Corse migliori"}},
    {"daily_best", {"Лучший за сегодня: ", "Today's best: ", "Heute am besten: ", "Meilleur du jour\u00A0: ", "Migliore di oggi: "}},
    {"assist_title", {"Помощь и доступность", "Assist and accessibility", "Hilfe und Barrierefreiheit", "Aide et accessibilité", "Assistenza e accessibilità"}},
    {"assist_ghost", {"Призрак лучшего забега", "Ghost of the best run", "Geist des besten Laufs", "Fantôme de la meilleure course", "Fantasma della corsa migliore"}},
    {"assist_mode", {"Режим помощи", "Assist mode", "Hilfemodus", "Mode assisté", "Modalità assistita"}},
    {"assist_cones", {"Цвета конусов взгляда", "Vision cone colours", "Farben der Sichtkegel", "Couleurs des cônes de vision", "Colori dei coni visivi"}},
    {"assist_on", {"Вкл.", "On", "An", "Oui", "Sì"}},
    {"assist_off", {"Выкл.", "Off", "Aus", "Non", "No"}},
    {"assist_done", {"Готово", "Done", "Fertig", "Terminé", "Fatto"}},
    {"cone_palette0", {"Оранжевый и голубой", "Orange and sky blue", "Orange und Himmelblau", "Orange et bleu ciel", "Arancione e azzurro"}},
    {"cone_palette1", {"Жёлтый и синий", "Yellow and blue", "Gelb und Blau", "Jaune et bleu", "Giallo e blu"}},
    {"cone_palette2", {"Розовый и зелёный", "Pink and green", "Rosa und Grün", "Rose et vert", "Rosa e verde"}},
    {"win_assist", {"Пройдено с помощью!", "Won with assist!", "Mit Hilfe geschafft!", "Gagné avec de l'aide\u00A0!", "Vinto con l'assistenza!"}},
};
// clang-format on

const Row* findRow(std::string_view key) {
    // Compares the characters, not the pointers, and tells capitals from small letters, so "high"
    // does not find "High". The first match wins: a second row with the same key would compile but
    // never be found. The search is linear, and write makes one for each registered field, which
    // suits a language switch better than work done every frame.
    for (const Row& row : kRows)
        if (key == row.key) return &row;
    // An unknown key is an ordinary result, not an error: nothing is logged here, and builtIn
    // passes the null on to its caller.
    return nullptr;
}

}  // namespace

// Looks a text up in the table without touching the live strings, so it can answer for a language
// other than the one now shown. builtIn("restart", Language::English) gives "Start Over" even
// while the static restart holds the German "Neu beginnen". The result points at a string literal,
// which lives as long as the program, so a caller neither frees it nor has to copy it to keep it.
// Null comes back for an unknown key, and a caller has to test for it before making a std::string
// of the result.
const char* lang_static::builtIn(std::string_view key, Language language) {
    const Row* row = findRow(key);
    // The row is tested first, because an unknown key has no text array to index. The language is
    // used as a column number without a range check, so it has to be a real Language value with a
    // column in the table; a number cast from a file or a setting needs checking before it gets
    // here. For "menu" and German the index is 2 and the text "Zum Menü".
    return row ? row->text[int(language)] : nullptr;
}

// Puts the whole table into one language by assigning to the static strings in place. Nothing is
// told of the change: code that reads a string again sees the new text, while a label filled
// earlier keeps the old one until someone fills it again. level_ui::start, for example, reads
// freeMode once, so a switch after it does not by itself change that caption. Writing the same
// language twice gives the same result as writing it once, unless code has changed a string in
// between, in which case the table's text comes back.
void lang_static::write(Language language) {
    // The registration list is the one list of keys; the table gives each its texts.
    for (const engine::FieldInfo& field : engine::typeOf<lang_static>().fields) {
        // A field without a row, or with a null text in this column, is left alone and keeps its
        // current value, so a forgotten row shows up as a text that does not follow the language.
        // The address is asked for with a null object because the fields are static and belong to
        // no instance. The cast is unchecked: a field whose name has a row must be a std::string,
        // or the assignment would write over something else.
        if (const char* text = builtIn(field.name, language))
            *static_cast<std::string*>(field.address(nullptr)) = text;
    }
}

// Adds the live texts to the end of out, in the language written last and in the order of
// registration. What out held before stays, so a caller can gather several languages in one string
// by calling en, appendTexts, de, appendTexts in turn; the strings are then left in German, and
// the caller has to write the wanted language again. A caller that wants just the current texts
// passes an empty string.
void lang_static::appendTexts(std::string& out) {
    // No separator goes between the texts: neighbours holding "Play" and "Gifts" come out as
    // "PlayGifts", so the result cannot be split into its parts again. Unlike write, this loop
    // does not look for a row first; it reads each registered field as a std::string, so a field
    // of another type must not be added to the registration.
    for (const engine::FieldInfo& field : engine::typeOf<lang_static>().fields) out += *static_cast<std::string*>(field.address(nullptr));
}

// Overwrites the strings from column 1, whichever language they held before, so no call to
// resetToInitial is needed first. English counters such as level6_4 ("Flowers left:") end at the
// colon, so code that puts a number behind them gets no blank from the text.
void lang_static::en() { write(Language::English); }
// Column 2. A price is made of two strings here as in the other languages: Buy_without "Kaufen für
// " and coins " Münzen" round 100 read "Kaufen für 100 Münzen", the same as the fixed text Buy. A
// change of wording has to be made in all three rows.
void lang_static::de() { write(Language::German); }
void lang_static::fr() { write(Language::French); }
// Column 4, the last one in the table. If a column were missing from a row, it would be this one
// that came out null, and after a switch to Italian that key would still show the earlier
// language.
void lang_static::it() { write(Language::Italian); }
// Goes back to Russian by writing column 0, not by restoring a saved copy, so it works after any
// number of switches. A registered field that has no row is not reset by it. It is also the way to
// choose Russian on purpose, because chooseFor has no branch for "ru" and would leave, say, French
// texts standing.
void lang_static::resetToInitial() { write(Language::Russian); }

// Picks the table's language from a device code by its leading letters, in capitals or not:
// "en-US", "EN" and "en_GB" all lead to en. The whole run of letters has to match, so the
// three-letter "eng" chooses nothing, and neither does an empty code. In those cases, and for a
// language outside the four below, the strings stay as they are; the result then depends on what
// was written before. A caller that needs a known fallback writes that language first and calls
// this afterwards.
void lang_static::chooseFor(std::string_view deviceLanguage) {
    std::string code;
    for (char c : deviceLanguage) {
        // Stops at the first character that is no letter, which drops region and encoding:
        // "fr_CA.UTF-8" gives "fr". A code that begins with a sign, such as "-de", gives an empty
        // string and chooses nothing. The cast to unsigned char matters because std::isalpha is
        // undefined for negative values other than EOF, and a plain char above 127 can be
        // negative.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        // Small letters make the comparisons below independent of how the device writes its code:
        // "De-AT" adds 'd' and 'e' and stops at the hyphen. std::tolower takes and returns an int,
        // hence the cast on the way in, for the same reason as above, and the one back to char.
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The four codes differ, so the order of the tests has no effect, and at most one language is
    // written. There is no final else on purpose of the rule above: "es" or "ru" falls through and
    // changes nothing. A further language needs a branch here as well as its column in each row,
    // its Language value and a function of its own like en; without the branch it could still be
    // chosen by a direct call, but not from the device code.
    if (code == "en") en();
    else if (code == "fr") fr();
    else if (code == "de") de();
    else if (code == "it") it();
}
