/*
 * Pairs 21 sample sentences with the font slot each is read in, as fixed data for tests that shape
 * text. The table is an inline constant, so the source files that include it share one definition.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

// One short line in each language of the game, with the font slot its
// language reads with.
struct SampleLine {
    const char* language;
    // Index handed to the font table together with a role to get a font. Languages may share one:
    // Russian and Polish both use 1, while the two Chinese scripts have 2 and 3.
    std::size_t slot;
    const char* text;
};

// The size is written out, so a new row needs the count raised too. A count above the number of
// rows would still compile, but the spare rows would hold a null `text`, which must not reach a
// std::string.
inline constexpr std::array<SampleLine, 21> kSampleLines{{
    {"English", 0, "Take your time, little one. Every gem finds its place."},
    {"German", 1, "Nimm dir Zeit, Kleines. Jeder Edelstein findet seinen Platz."},
    {"Russian", 1, "Не спеши, малыш. Каждый камешек найдёт своё место."},
    {"French", 1, "Prends ton temps, petit. Chaque pierre trouve sa place."},
    {"Portuguese (BR)", 1, "Vai com calma, pequeno. Cada pedrinha encontra seu lugar."},
    {"Catalan", 1, "Amb calma, petit. Cada pedra troba el seu lloc."},
    {"Polish", 1, "Nie spiesz się, maluchu. Każdy kamyk znajdzie swoje miejsce."},
    {"Spanish", 1, "Tómate tu tiempo, pequeño. Cada piedra encuentra su lugar."},
    {"Turkish", 1, "Acele etme, küçüğüm. Her taş kendi yerini bulur."},
    {"Portuguese (EU)", 1, "Com calma, pequenino. Cada pedra encontra o seu lugar."},
    {"Italian", 1, "Con calma, piccolo. Ogni pietra trova il suo posto."},
    {"Chinese (zh-Hans)", 2, "慢慢来，孩子。每颗宝石都会找到自己的家。"},
    {"Chinese (zh-Hant)", 3, "慢慢來，孩子。每顆寶石都會找到自己的家。"},
    {"Hebrew", 4, "אל תמהר, קטן שלי. כל אבן תמצא את מקומה."},
    {"Hindi", 5, "आराम से, बेटा। हर रत्न को उसकी जगह मिल जाती है।"},
    {"Kannada", 6, "ಆತುರ ಬೇಡ, ಮಗು. ಪ್ರತಿಯೊಂದು ರತ್ನಕ್ಕೂ ತನ್ನದೇ ಜಾಗವಿದೆ."},
    {"Telugu", 7, "తొందర లేదు, బిడ్డా. ప్రతి రత్నానికీ దాని చోటు ఉంది."},
    {"Arabic", 8, "على مهلك يا صغيري، فلكل جوهرة مكانها."},
    {"Tamil", 9, "அவசரம் வேண்டாம், கண்ணே. ஒவ்வொரு கல்லுக்கும் அதன் இடம் உண்டு."},
    {"Korean", 10, "천천히 해도 괜찮아, 얘야. 보석마다 제자리가 있단다."},
    {"Japanese", 11, "ゆっくりでいいんだよ。どの宝石にも、帰る場所があるからね。"},
}};
