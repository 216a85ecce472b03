/*
 * Builds the lobby score as 16 bars that thicken in steps. Guitar, pad, hats and a light bass and
 * kick run from the start under the bells, the horn and snare enter at bar 4, and a second guitar
 * and open hat join at bar 8, counting from zero. Pitched accompaniment follows the shared chord
 * list, while bells and horn play written-out notes.
 */
#include "tools/soundgen/content/Music.h"

namespace soundgen {

// Picked guitar and a bell figure over a steady groove; a horn sings the tune from bar 5.
Song LobbyTheme()
{
    Song song(100, 16, kMusicRate);
    song.room = {0.8, 0.4, 0.02};
    song.highShelfDb = 2.0f;
    // At 100 bpm, 0.75 of a beat is 0.45 s, or three sixteenth steps, so repeats fall on the grid.
    song.echoBeats = 0.75;
    song.SetChords("Em C G D   Em C G D   Em C G D   Am C D D");

    constexpr const char* kBells = "E5:4 B4:4 G5:8 | D5:4 B4:4 G4:8 | B4:4 D5:4 G5:8 | F#5:8 D5:8 |";
    // Twelve bars of 16 steps each; started at bar 4, they end with the loop.
    constexpr const char* kTune =
        "E4:4 G4:4 B4:6 A4:2 | G4:8 E4:4 G4:4 | D5:6 B4:2 G4:4 A4:4 | F#4:12 r:4 |"
        "E5:4! D5:2 B4:2 B4:8 | C5:4 B4:2 G4:2 E4:8 | G4:4 A4:2 B4:2 D5:4 B4:4 | A4:12 r:4 |"
        "A4:4 C5:4 E5:6! D5:2 | C5:6 B4:2 G4:8 | F#4:4 A4:4 D5:4 C5:2 B4:2 | A4:8 r:8 |";

    Part& bells = song.Add({Voice::Bell}, {.gain = 0.3f, .pan = 0.25f, .reverb = 0.45f, .echo = 0.3f});
    song.Melody(bells, 0, kBells, 0, 0.8f);
    // The bell figure returns for the last four bars, shifted by 12 and at a lower level so it
    // stays behind the horn.
    song.Melody(bells, 12, kBells, 12, 0.45f);
    Part& horn = song.Add({Voice::Horn, 0.9f}, {.gain = 0.5f, .pan = -0.05f, .reverb = 0.35f, .echo = 0.18f, .legato = 0.97f});
    song.Melody(horn, 4, kTune);

    Part& guitar = song.Add({Voice::Pluck}, {.gain = 0.55f, .pan = 0.35f, .reverb = 0.25f, .echo = 0.12f, .legato = 1.0f});
    song.Arpeggio(guitar, 0, 16, "0.1.2.3.4.3.2.1.", 52, 0.85f);
    Part& guitar2 = song.Add({Voice::Pluck, 0.7f}, {.gain = 0.35f, .pan = -0.45f, .reverb = 0.25f, .legato = 1.0f});
    // Its notes fall on steps 2, 6, 10 and 14, where the first guitar also plays, so it thickens
    // the picking without changing the rhythm.
    song.Arpeggio(guitar2, 8, 16, "..2...3...2...4.", 59, 0.7f);
    Part& pad = song.Add({Voice::Strings, 0.8f}, {.gain = 0.32f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(pad, 0, 16, "x---------------", 52, 3, 0.8f);

    Part& bass = song.Add({Voice::Bass, 0.9f}, {.gain = 0.4f, .reverb = 0.05f});
    song.Bass(bass, 0, 4, "R-------R---5---", 40, 0.8f);
    song.Bass(bass, 4, 16, "R-R-R-r-R-R-5-r-", 40);

    Part& kick = song.Add({Voice::Kick}, {.gain = 0.4f, .reverb = 0.05f});
    song.Hits(kick, 0, 4, "X.......X.......");
    song.Hits(kick, 4, 16, "X.....x.X.......");
    Part& snare = song.Add({Voice::Snare}, {.gain = 0.32f, .pan = 0.05f, .reverb = 0.25f});
    // Stops before bar 15 so that the closing pattern replaces the groove there and does not
    // double it.
    song.Hits(snare, 4, 15, "....X.......X...");
    song.Hits(snare, 15, 16, "....X.......X.xx");
    Part& hats = song.Add({Voice::HatClosed}, {.gain = 0.24f, .pan = -0.3f, .reverb = 0.1f});
    song.Hits(hats, 0, 16, "x.x.x.x.x.x.x.x.");
    Part& openHat = song.Add({Voice::HatOpen}, {.gain = 0.14f, .pan = -0.3f, .reverb = 0.15f});
    song.Hits(openHat, 8, 16, "..............x.");
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.2f, .pan = 0.3f, .reverb = 0.25f});
    song.Hits(crash, 8, 9, "x...............");
    return song;
}

}  // namespace soundgen
