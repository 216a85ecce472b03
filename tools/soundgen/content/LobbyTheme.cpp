/*
 * Scores a 44-bar piece at 100 beats a minute into a Song, which the caller renders. Timing and
 * chords are set first, the tunes are written out as text, and then each part is added and filled
 * over bar ranges that leave out their end bar. Patterns hold 16 characters, one per sixteenth.
 * Arpeggios, chords and bass name no notes and rest on the shared chord list, but tunes spell
 * theirs out, so changing a chord means checking the tune over it.
 */
#include "tools/soundgen/content/Music.h"

namespace soundgen {

// Intro (bars 0-3): picked guitar, the bell figure and a pad, played once. The body (bars 4-43, 96 s)
// repeats:
//   A  4-11  the groove comes in and the horn sings the tune
//   B 12-19  the tune's answer over the subdominant, a second guitar, open hats
//   C 20-27  bridge: the bells take a new tune an octave up, the drums step back
//   D 28-35  the tune again, horn and bells together, the full groove
//   E 36-43  the bell figure over the guitars, thinning out, a fill back into A
Song LobbyTheme()
{
    // Four beats of 0.6 s make a bar of 2.4 s, so the 40 bars after the intro last 96 s.
    Song song(100, 44, kMusicRate);
    song.introBars = 4;
    // A sixteenth is 0.25 beats, so 1.875 lies halfway between the steps at 1.75 and 2.0.
    song.turnBeats = 1.875;  // mid-bar, between two sixteenths where nothing starts
    song.room = {0.8, 0.4, 0.02};
    song.highShelfDb = 2.0f;
    // Three sixteenths, or 0.45 s, so echoes land on the same grid as the notes.
    song.echoBeats = 0.75;
    // One chord a bar: 4 for the intro, then 8 for each section, 44 in all. Adding or dropping one
    // would shift the harmony under every later bar.
    song.SetChords(
        "Em C G D "
        "Em C G D   Em C G D "
        "Am C Em D  Am C D D "
        "C G D Em   C G Am B7 "
        "Em C G D   Em C G D "
        "Am C G D   Am C D D");

    // Each note carries its length in sixteenths, r is a rest, and every bar adds up to 16, the
    // first as 4 + 4 + 8. This figure is 4 bars long, the three tunes below 8 each.
    constexpr const char* kBells = "E5:4 B4:4 G5:8 | D5:4 B4:4 G4:8 | B4:4 D5:4 G5:8 | F#5:8 D5:8 |";
    constexpr const char* kTune =
        "E4:4 G4:4 B4:6 A4:2 | G4:8 E4:4 G4:4 | D5:6 B4:2 G4:4 A4:4 | F#4:12 r:4 |"
        "E5:4! D5:2 B4:2 B4:8 | C5:4 B4:2 G4:2 E4:8 | G4:4 A4:2 B4:2 D5:4 B4:4 | A4:12 r:4 |";
    constexpr const char* kAnswer =
        "A4:4 C5:4 E5:6! D5:2 | C5:6 B4:2 G4:8 | B4:4 G4:4 E4:4 G4:4 | F#4:12 r:4 |"
        "A4:4 C5:4 E5:4 G5:4 | G5:6 F#5:2 E5:8 | F#4:4 A4:4 D5:4 C5:2 B4:2 | A4:8 r:8 |";
    // The F# and D# of the last bar belong to its B7 chord, which leads back to the Em that opens
    // section D.
    constexpr const char* kBridge =
        "E5:6 G5:2 G5:8 | D5:6 B4:2 B4:8 | A4:4 D5:4 F#5:4 A5:4 | G5:12 r:4 |"
        "E5:6 G5:2 C6:8 | B5:6 G5:2 D5:8 | C5:4 E5:4 A5:4 G5:4 | F#5:8 D#5:8 |";

    // Each part is filled before the next Add, so no Part reference is used once another part has
    // been added.
    Part& bells = song.Add({Voice::Bell}, {.gain = 0.3f, .pan = 0.25f, .reverb = 0.45f, .echo = 0.3f});
    song.Melody(bells, 0, kBells, 0, 0.8f);
    song.Melody(bells, 20, kBridge, 0, 0.85f);
    song.Melody(bells, 28, kTune, 12, 0.4f);
    // Two rounds of the 4-bar figure fill the 8 bars of the last section.
    song.Melody(bells, 36, kBells, 0, 0.7f);
    song.Melody(bells, 40, kBells, 12, 0.45f);
    Part& horn =
        song.Add({Voice::Horn, 0.9f}, {.gain = 0.5f, .pan = -0.05f, .reverb = 0.35f, .echo = 0.18f, .legato = 0.97f});
    song.Melody(horn, 4, kTune);
    song.Melody(horn, 12, kAnswer);
    // The horn rests in bars 20-27, where bells and strings carry the bridge, and again from bar
    // 36 on.
    song.Melody(horn, 28, kTune, 0, 0.95f);
    Part& strings = song.Add({Voice::Strings, 0.9f}, {.gain = 0.3f, .pan = 0.15f, .reverb = 0.5f, .legato = 1.0f});
    song.Melody(strings, 20, kBridge, -12, 0.75f);

    Part& guitar =
        song.Add({Voice::Pluck}, {.gain = 0.55f, .pan = 0.35f, .reverb = 0.25f, .echo = 0.12f, .legato = 1.0f});
    song.Arpeggio(guitar, 0, 20, "0.1.2.3.4.3.2.1.", 52, 0.85f);
    song.Arpeggio(guitar, 20, 28, "0...2...1...3...", 52, 0.8f);
    song.Arpeggio(guitar, 28, 44, "0.1.2.3.4.3.2.1.", 52, 0.85f);
    Part& guitar2 = song.Add({Voice::Pluck, 0.7f}, {.gain = 0.35f, .pan = -0.45f, .reverb = 0.25f, .legato = 1.0f});
    // Plays on steps 2, 6, 10 and 14, between the beats.
    song.Arpeggio(guitar2, 12, 20, "..2...3...2...4.", 59, 0.7f);
    song.Arpeggio(guitar2, 28, 44, "..2...3...2...4.", 59, 0.7f);
    Part& pad = song.Add({Voice::Strings, 0.8f}, {.gain = 0.32f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(pad, 0, 20, "x---------------", 52, 3, 0.8f);
    song.Chords(pad, 20, 28, "x---------------", 52, 4, 0.95f);
    song.Chords(pad, 28, 44, "x---------------", 52, 3, 0.8f);

    Part& bass = song.Add({Voice::Bass, 0.9f}, {.gain = 0.4f, .reverb = 0.05f});
    song.Bass(bass, 0, 4, "R-------R---5---", 40, 0.8f);
    song.Bass(bass, 4, 20, "R-R-R-r-R-R-5-r-", 40);
    song.Bass(bass, 20, 28, "R-------R---5---", 40, 0.85f);
    song.Bass(bass, 28, 36, "R-R-R-r-R-R-5-r-", 40);
    song.Bass(bass, 36, 44, "R-----r-R---5-r-", 40, 0.9f);

    Part& kick = song.Add({Voice::Kick}, {.gain = 0.4f, .reverb = 0.05f});
    song.Hits(kick, 0, 4, "X.......X.......");
    song.Hits(kick, 4, 20, "X.....x.X.......");
    song.Hits(kick, 20, 28, "X.......X.......", 60, 0.8f);
    song.Hits(kick, 28, 44, "X.....x.X.......");
    Part& snare = song.Add({Voice::Snare}, {.gain = 0.32f, .pan = 0.05f, .reverb = 0.25f});
    // Bars 11, 19, 27, 35 and 43 each close a section with a pattern of their own, so the steady
    // ranges stop one bar short; overlapping them would sound both at once. Bar 43 leads back into
    // bar 4.
    song.Hits(snare, 4, 11, "....X.......X...");
    song.Hits(snare, 11, 12, "....X.......X.xx");
    song.Hits(snare, 12, 19, "....X.......X...");
    song.Hits(snare, 19, 20, "....X...X.X.XXxx");
    song.Hits(snare, 20, 27, "............x...", 60, 0.6f);
    song.Hits(snare, 27, 28, "....x...x.x.xxXX", 60, 0.8f);
    song.Hits(snare, 28, 35, "....X.......X...");
    song.Hits(snare, 35, 36, "....X.......X.xx");
    song.Hits(snare, 36, 43, "....x.......x...", 60, 0.8f);
    song.Hits(snare, 43, 44, "....X.......X.xx");
    Part& hats = song.Add({Voice::HatClosed}, {.gain = 0.24f, .pan = -0.3f, .reverb = 0.1f});
    song.Hits(hats, 0, 20, "x.x.x.x.x.x.x.x.");
    song.Hits(hats, 20, 28, "x...x...x...x...", 60, 0.7f);
    song.Hits(hats, 28, 44, "x.x.x.x.x.x.x.x.");
    Part& openHat = song.Add({Voice::HatOpen}, {.gain = 0.14f, .pan = -0.3f, .reverb = 0.15f});
    // Step 14 is the last eighth of the bar, where the closed hat plays too.
    song.Hits(openHat, 12, 20, "..............x.");
    song.Hits(openHat, 28, 36, "..............x.");
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.2f, .pan = 0.3f, .reverb = 0.25f});
    // Marks the first bar of sections B, C and D.
    for (int bar : {12, 20, 28})
        song.Hits(crash, bar, bar + 1, "x...............");
    return song;
}

}  // namespace soundgen
