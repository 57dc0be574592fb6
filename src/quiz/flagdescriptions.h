// What each flag of both quizzes shows, in words, for a learner who cannot see it.
#pragma once

#include "quiz/catalogue.h"

#include <QStringView>

#include <array>

// Entry i describes flag picture i of its pool, as drawn. A description never names the country,
// its people, its capital or anything else that would give the answer away.
inline constexpr std::array<QStringView, laender.size()> laenderFlaggen = {
    // Albanien
    u"Ein rotes Feld; in der Mitte ein schwarzer Doppeladler mit ausgebreiteten Flügeln, dessen "
    u"zwei Köpfe nach links und nach rechts blicken.",
    // Andorra
    u"Drei senkrechte Streifen, vom Mast aus Blau, Gelb und Rot; im gelben Streifen in der Mitte "
    u"ein Wappen, ein Schild in vier Feldern mit einer Bischofsmütze, rot-gelben Streifen und zwei "
    u"roten Kühen.",
    // Belgien
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Schwarz, Gelb und Rot. Die Flagge ist "
    u"fast quadratisch.",
    // Bosnien-Herzegowina
    u"Ein weißes Feld; in der Mitte ein blauer Schild, den ein weißer Schrägbalken von oben am "
    u"Mast nach unten zum freien Ende teilt, mit je drei goldenen Lilien darüber und darunter.",
    // Bulgarien
    u"Drei waagerechte Streifen gleicher Höhe: oben Weiß, in der Mitte Grün, unten Rot, ohne "
    u"weiteres Zeichen.",
    // Dänemark
    u"Ein rotes Feld mit einem weißen Kreuz, das bis an alle Ränder reicht; sein senkrechter "
    u"Balken ist zum Mast hin verschoben.",
    // Deutschland
    u"Drei waagerechte Streifen gleicher Höhe: oben Schwarz, in der Mitte Rot, unten Goldgelb, "
    u"ohne weiteres Zeichen.",
    // Estland
    u"Drei waagerechte Streifen gleicher Höhe: oben Blau, in der Mitte Schwarz, unten Weiß, ohne "
    u"weiteres Zeichen.",
    // Finnland
    u"Ein weißes Feld mit einem blauen Kreuz, das bis an alle Ränder reicht; sein senkrechter "
    u"Balken ist zum Mast hin verschoben.",
    // Frankreich
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Blau, Weiß und Rot, ohne weiteres "
    u"Zeichen.",
    // Griechenland
    u"Neun waagerechte Streifen, abwechselnd Blau und Weiß, oben und unten Blau; oben am Mast ein "
    u"blaues Viereck mit einem weißen Kreuz, dessen vier Arme gleich lang sind.",
    // Grossbritannien
    u"Auf dunkelblauem Feld ein weißes Diagonalkreuz, darin ein schmaleres, leicht versetztes "
    u"rotes Diagonalkreuz, und darüber ein aufrechtes rotes Kreuz mit breitem weißem Rand.",
    // Irland
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Grün, Weiß und Orange, ohne weiteres "
    u"Zeichen.",
    // Island
    u"Ein blaues Feld mit einem roten, weiß geränderten Kreuz, das bis an alle Ränder reicht; sein "
    u"senkrechter Balken ist zum Mast hin verschoben.",
    // Italien
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Grün, Weiß und Rot, ohne weiteres "
    u"Zeichen.",
    // Jugoslawien
    u"Drei waagerechte Streifen gleicher Höhe: oben Blau, in der Mitte Weiß, unten Rot, ohne "
    u"Wappen oder Stern.",
    // Kroatien
    u"Drei waagerechte Streifen gleicher Höhe: oben Rot, in der Mitte Weiß, unten Blau; in der "
    u"Mitte ein rot-weiß gewürfelter Schild wie ein Schachbrett, gekrönt von fünf kleinen Wappen.",
    // Lettland
    u"Ein dunkelrotes Feld, quer durch die Mitte ein schmaler weißer Streifen; die roten Teile "
    u"darüber und darunter sind je doppelt so hoch wie er.",
    // Lichtenstein
    u"Zwei waagerechte Streifen gleicher Höhe: oben Blau, unten Rot; oben am Mast eine goldene "
    u"Krone.",
    // Litauen
    u"Drei waagerechte Streifen gleicher Höhe: oben Gelb, in der Mitte Grün, unten Rot, ohne "
    u"weiteres Zeichen.",
    // Luxemburg
    u"Drei waagerechte Streifen gleicher Höhe: oben Rot, in der Mitte Weiß, unten Hellblau, ohne "
    u"weiteres Zeichen.",
    // Makedonien
    u"Ein rotes Feld; in der Mitte eine goldgelbe Sonne: eine kleine Scheibe mit sechzehn spitzen "
    u"Strahlen, abwechselnd lang und etwas kürzer.",
    // Malta
    u"Zwei senkrechte Hälften, am Mast Weiß, außen Rot; oben am Mast im weißen Teil ein kleines "
    u"silbergraues Kreuz mit roter Umrandung.",
    // Moldau
    u"Drei senkrechte Streifen, vom Mast aus Blau, Gelb und Rot; im gelben Streifen ein brauner "
    u"Adler mit einem Kreuz im Schnabel und einem rot-blauen Schild mit einem Stierkopf auf der "
    u"Brust.",
    // Monaco
    u"Zwei waagerechte Streifen gleicher Höhe: oben Rot, unten Weiß, ohne weiteres Zeichen.",
    // Niederlande
    u"Drei waagerechte Streifen gleicher Höhe: oben Rot, in der Mitte Weiß, unten Dunkelblau, ohne "
    u"weiteres Zeichen.",
    // Norwegen
    u"Ein rotes Feld mit einem dunkelblauen, weiß geränderten Kreuz, das bis an alle Ränder "
    u"reicht; sein senkrechter Balken ist zum Mast hin verschoben.",
    // Österreich
    u"Drei waagerechte Streifen gleicher Höhe: oben Rot, in der Mitte Weiß, unten Rot, ohne "
    u"weiteres Zeichen.",
    // Polen
    u"Zwei waagerechte Streifen gleicher Höhe: oben Weiß, unten Rot, ohne weiteres Zeichen.",
    // Portugal
    u"Zwei senkrechte Felder, am Mast ein schmaleres grünes, außen ein breiteres rotes; auf ihrer "
    u"Grenze eine gelbe Kugel aus Ringen, davor ein rot umrandeter weißer Schild mit fünf kleinen "
    u"blauen Schilden.",
    // Rumänien
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Blau, Gelb und Rot, ohne Wappen oder "
    u"Zeichen.",
    // Russland
    u"Drei waagerechte Streifen gleicher Höhe: oben Weiß, in der Mitte Blau, unten Rot, ohne "
    u"weiteres Zeichen.",
    // San Marino
    u"Zwei waagerechte Streifen gleicher Höhe: oben Weiß, unten Hellblau; in der Mitte ein Wappen "
    u"mit drei Türmen auf drei grünen Bergen, darüber eine Krone, umrahmt von zwei grünen Zweigen.",
    // Schweden
    u"Ein blaues Feld mit einem gelben Kreuz, das bis an alle Ränder reicht; sein senkrechter "
    u"Balken ist zum Mast hin verschoben.",
    // Schweiz
    u"Eine quadratische rote Flagge; in der Mitte ein weißes Kreuz mit vier gleich langen Armen, "
    u"das die Ränder nicht berührt.",
    // Slowakische Republik
    u"Drei waagerechte Streifen gleicher Höhe: oben Weiß, in der Mitte Blau, unten Rot; zum Mast "
    u"hin ein Schild mit einem weißen Doppelkreuz auf Rot über drei blauen Hügeln.",
    // Slowenien
    u"Drei waagerechte Streifen gleicher Höhe: oben Weiß, in der Mitte Blau, unten Rot; oben zum "
    u"Mast hin ein kleiner blauer Schild mit rotem Rand, einem weißen Berg mit drei Gipfeln und "
    u"drei gelben Sternen.",
    // Spanien
    u"Drei waagerechte Streifen: oben Rot, in der Mitte ein doppelt so hoher gelber, unten Rot; im "
    u"gelben Streifen zum Mast hin ein gekröntes Wappen zwischen zwei Säulen.",
    // Tschechische Republik
    u"Zwei waagerechte Streifen, oben Weiß, unten Rot; vom Mast her reicht ein blaues Dreieck mit "
    u"seiner Spitze bis zur Mitte der Flagge.",
    // Türkei
    u"Ein rotes Feld; zum Mast hin eine weiße Mondsichel, die sich vom Mast weg öffnet, und in "
    u"ihrer Öffnung ein weißer fünfzackiger Stern.",
    // Ukraine
    u"Zwei waagerechte Streifen gleicher Höhe: oben Blau, unten Gelb, ohne weiteres Zeichen.",
    // Ungarn
    u"Drei waagerechte Streifen gleicher Höhe: oben Rot, in der Mitte Weiß, unten Grün, ohne "
    u"weiteres Zeichen.",
    // Vatikanstadt
    u"Eine quadratische Flagge aus zwei senkrechten Hälften, am Mast Gelb, außen Weiß; im weißen "
    u"Teil zwei gekreuzte Schlüssel, einer golden, einer silbern, unter einer hohen, dreifachen "
    u"Krone.",
    // Weissrussland
    u"Drei waagerechte Streifen gleicher Höhe: oben Weiß, in der Mitte Rot, unten Weiß, ohne "
    u"weiteres Zeichen.",
    // Zypern
    u"Ein weißes Feld; in der Mitte der kupferfarbene Umriss einer lang gestreckten Insel mit "
    u"einem schmalen Zipfel nach rechts oben, darunter zwei gekreuzte grüne Olivenzweige.",
};

inline constexpr std::array<QStringView, extralaender.size()> extralaenderFlaggen = {
    // Argentinien
    u"Drei waagerechte Streifen gleicher Höhe: oben Hellblau, in der Mitte Weiß, unten Hellblau; "
    u"in der Mitte eine goldene Sonne mit einem Gesicht und vielen Strahlen.",
    // Australien
    u"Ein dunkelblaues Feld; oben am Mast ein Viertel aus roten und weißen Kreuzen auf Blau, "
    u"darunter ein großer weißer siebenzackiger Stern, zum freien Ende hin fünf weiße Sterne in "
    u"Kreuzform.",
    // Kanada
    u"Drei senkrechte Streifen, vom Mast aus Rot, Weiß und Rot, der weiße in der Mitte doppelt so "
    u"breit; darin ein rotes, elfzackiges Blatt mit kurzem Stiel.",
    // Chile
    u"Zwei waagerechte Streifen gleicher Höhe, oben Weiß, unten Rot; oben am Mast ein blaues "
    u"Quadrat mit einem weißen fünfzackigen Stern.",
    // China
    u"Ein rotes Feld; oben am Mast ein großer gelber fünfzackiger Stern, rechts daneben in einem "
    u"Bogen vier kleine gelbe Sterne.",
    // Kolumbien
    u"Drei waagerechte Streifen: oben Gelb, so hoch wie die beiden anderen zusammen, darunter "
    u"Blau, unten Rot.",
    // Kuba
    u"Fünf waagerechte Streifen, abwechselnd Blau und Weiß, oben und unten Blau; am Mast ein rotes "
    u"Dreieck mit einem weißen fünfzackigen Stern.",
    // Haiti
    u"Zwei waagerechte Streifen gleicher Höhe, oben Blau, unten Rot; in der Mitte ein weißes "
    u"Rechteck mit einem Wappen: eine Palme zwischen Fahnen und Kanonen auf grünem Rasen.",
    // Honduras
    u"Drei waagerechte Streifen gleicher Höhe: oben Blau, in der Mitte Weiß, unten Blau; im weißen "
    u"Streifen fünf blaue Sterne, angeordnet wie die Augen der Fünf auf einem Würfel.",
    // Indien
    u"Drei waagerechte Streifen gleicher Höhe: oben Orange, in der Mitte Weiß, unten Grün; in der "
    u"Mitte ein dunkelblaues Rad mit vierundzwanzig Speichen.",
    // Jamaika
    u"Ein gelbes Diagonalkreuz teilt die Flagge in vier Dreiecke: oben und unten Grün, am Mast und "
    u"am freien Ende Schwarz.",
    // Japan
    u"Ein weißes Feld mit einer großen roten Scheibe in der Mitte, ohne weiteres Zeichen.",
    // Jordanien
    u"Drei waagerechte Streifen gleicher Höhe: oben Schwarz, in der Mitte Weiß, unten Grün; am "
    u"Mast ein rotes Dreieck mit einem kleinen weißen siebenzackigen Stern.",
    // Kenia
    u"Drei waagerechte Streifen, oben Schwarz, in der Mitte Rot, unten Grün, getrennt durch "
    u"schmale weiße Streifen; in der Mitte ein hoher rot-schwarz-weißer Schild vor zwei gekreuzten "
    u"weißen Speeren.",
    // Laos
    u"Drei waagerechte Streifen: oben Rot, in der Mitte ein doppelt so hoher blauer, unten Rot; im "
    u"blauen Streifen eine große weiße Scheibe.",
    // Mali
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Grün, Gelb und Rot, ohne weiteres "
    u"Zeichen.",
    // Mexico
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Grün, Weiß und Rot; in der Mitte ein "
    u"brauner Adler auf einem Kaktus, mit einer Schlange im Schnabel, darunter ein Kranz aus "
    u"Zweigen.",
    // Peru
    u"Drei senkrechte Streifen gleicher Breite, vom Mast aus Rot, Weiß und Rot; im weißen Streifen "
    u"ein Wappen mit einem Tier, einem Baum und einem goldenen Füllhorn, umgeben von grünen "
    u"Zweigen.",
    // Puerto Rico
    u"Fünf waagerechte Streifen, abwechselnd Rot und Weiß, oben und unten Rot; am Mast ein "
    u"hellblaues Dreieck mit einem weißen fünfzackigen Stern.",
    // Taiwan
    u"Ein rotes Feld; oben am Mast ein blaues Rechteck mit einer weißen Sonne, um die zwölf spitze "
    u"Strahlen stehen.",
    // USA
    u"Dreizehn waagerechte Streifen, abwechselnd Rot und Weiß, oben und unten Rot; oben am Mast "
    u"ein blaues Rechteck mit fünfzig kleinen weißen Sternen in Reihen.",
    // Vietnam
    u"Ein rotes Feld mit einem großen gelben fünfzackigen Stern in der Mitte, ohne weiteres "
    u"Zeichen.",
};
