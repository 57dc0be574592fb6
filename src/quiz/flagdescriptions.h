// What each flag of both quizzes shows, in words, for a learner who cannot see it.
#pragma once

#include "quiz/catalogue.h"

#include <QStringView>

#include <array>

// Entry i describes flag picture i of its pool, as drawn. A description never names the country,
// its people, its capital or anything else that would give the answer away.
inline constexpr std::array<QStringView, laender.size()> laenderFlaggen = {
    u"", // Albanien
    u"", // Andorra
    u"", // Belgien
    u"", // Bosnien-Herzegowina
    u"", // Bulgarien
    u"", // Dänemark
    u"", // Deutschland
    u"", // Estland
    u"", // Finnland
    u"", // Frankreich
    u"", // Griechenland
    u"", // Grossbritannien
    u"", // Irland
    u"", // Island
    u"", // Italien
    u"", // Jugoslawien
    u"", // Kroatien
    u"", // Lettland
    u"", // Lichtenstein
    u"", // Litauen
    u"", // Luxemburg
    u"", // Makedonien
    u"", // Malta
    u"", // Moldau
    u"", // Monaco
    u"", // Niederlande
    u"", // Norwegen
    u"", // Österreich
    u"", // Polen
    u"", // Portugal
    u"", // Rumänien
    u"", // Russland
    u"", // San Marino
    u"", // Schweden
    u"", // Schweiz
    u"", // Slowakische Republik
    u"", // Slowenien
    u"", // Spanien
    u"", // Tschechische Republik
    u"", // Türkei
    u"", // Ukraine
    u"", // Ungarn
    u"", // Vatikanstadt
    u"", // Weissrussland
    u"", // Zypern
};

inline constexpr std::array<QStringView, extralaender.size()> extralaenderFlaggen = {
    u"", // Argentinien
    u"", // Australien
    u"", // Kanada
    u"", // Chile
    u"", // China
    u"", // Kolumbien
    u"", // Kuba
    u"", // Haiti
    u"", // Honduras
    u"", // Indien
    u"", // Jamaika
    u"", // Japan
    u"", // Jordanien
    u"", // Kenia
    u"", // Laos
    u"", // Mali
    u"", // Mexico
    u"", // Peru
    u"", // Puerto Rico
    u"", // Taiwan
    u"", // USA
    u"", // Vietnam
};
