/*
 * Builds the title music as one Song: it sets the room and tone, lays down the harmony, then adds
 * the parts one by one and writes notes into each. Counting bars from 0, a thin opening fills out
 * at bar 4 and again at bar 8, where high strings and choir join. The chord, arpeggio and bass
 * calls name no harmony of their own, so SetChords comes before them. Each part is filled before
 * the next Add, so no returned reference has to outlive a later one.
 */
#include "tools/soundgen/content/Music.h"

namespace soundgen {

// A horn call over timpani, then the theme on full brass with drums, strings and choir.
Song TitleTheme()
{
    Song song(120, 16, kMusicRate);
    song.room = {0.86, 0.3, 0.025};
    song.lowShelfDb = -1.5f;
    song.highShelfDb = 3.0f;
    // One chord for each of the 16 bars, in phrases of four. The second and fourth phrases end on
    // A, the dominant of D minor, which pulls back towards Dm.
    song.SetChords("Dm Bb F C   Dm Bb Gm A   Bb F C Dm   Bb C Dm A");

    // The lengths in each bar add up to 16, as many as the characters in a rhythm pattern: the
    // first bar has 3 + 1 + 8 + 2 + 2. Keep that sum when editing so the tune stays in step with
    // the chords and drums.
    constexpr const char* kTheme =
        "A3:3 D4:1 A4:8! G4:2 F4:2 | F4:6 D4:2 F4:4 Bb4:4 | C5:8 A4:4 F4:4 | G4:12 r:4 |"
        "A3:3 D4:1 A4:8! Bb4:2 C5:2 | D5:6 C5:2 Bb4:4 F4:4 | G4:4 Bb4:4 D5:4 G5:4! | E5:8 C#5:4 A4:4 |"
        "D5:6! F5:2 F5:8 | C5:6 A4:2 C5:4 F5:4 | G5:6! E5:2 C5:4 E5:4 | D5:10 A4:2 Bb4:2 C5:2 |"
        "D5:4! Bb4:4 F5:8 | E5:4 G5:4 E5:4 C5:4 | F5:6! E5:2 D5:4 A4:4 | C#5:8 E5:4 A4:4 |";

    // The call on horns alone, then the theme on brass with the horns an octave below.
    Part& horns = song.Add({Voice::Horn}, {.gain = 0.5f, .pan = -0.25f, .reverb = 0.45f, .legato = 0.97f});
    song.Melody(horns, 0, kTheme, 0, 0.9f, 0, 4);
    song.Melody(horns, 0, kTheme, -12, 0.8f, 4, 16);
    Part& brass = song.Add({Voice::Brass, 1.15f}, {.gain = 0.65f, .pan = 0.15f, .reverb = 0.35f, .legato = 0.97f});
    song.Melody(brass, 0, kTheme, 0, 1.0f, 4, 16);
    Part& glock = song.Add({Voice::Bell, 1.5f, -1, 0.5f}, {.gain = 0.12f, .pan = 0.4f, .reverb = 0.4f});
    song.Melody(glock, 0, kTheme, 12, 1.0f, 12, 16);

    Part& strings = song.Add({Voice::Strings}, {.gain = 0.5f, .reverb = 0.45f, .wide = true, .legato = 1.0f});
    song.Chords(strings, 0, 16, "x---------------", 50, 4, 0.9f);
    Part& highStrings = song.Add({Voice::Strings, 1.2f}, {.gain = 0.28f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(highStrings, 8, 16, "x---------------", 62, 3);
    Part& choir = song.Add({Voice::Choir}, {.gain = 0.4f, .reverb = 0.55f, .wide = true, .legato = 1.0f});
    song.Chords(choir, 8, 16, "x---------------", 57, 3);

    Part& ostinato = song.Add({Voice::Staccato}, {.gain = 0.38f, .pan = -0.35f, .reverb = 0.2f});
    song.Arpeggio(ostinato, 0, 4, "0.1.2.1.0.1.2.1.", 50, 0.6f);
    song.Arpeggio(ostinato, 4, 8, "0.1.2.1.0.1.2.1.", 50, 0.8f);
    song.Arpeggio(ostinato, 8, 16, "0010201000102012", 50);

    Part& bass = song.Add({Voice::Bass, 1.2f}, {.gain = 0.38f, .reverb = 0.08f});
    song.Bass(bass, 0, 4, "R-------R-------", 38, 0.8f);
    song.Bass(bass, 4, 16, "R-R-R-R-R-R-5-O-", 38);

    Part& timpani = song.Add({Voice::Timpani}, {.gain = 0.35f, .reverb = 0.35f});
    song.Hits(timpani, 0, 7, "X...x...X...x...", 38);
    // A range stops before its second bar number, so 0-7, 7-8 and 8-16 meet without overlapping.
    // Bar 7 stands apart to let its strokes thicken into the second half.
    song.Hits(timpani, 7, 8, "X.......xxxxXXXX", 38);
    song.Hits(timpani, 8, 16, "X...............", 38);
    Part& drum = song.Add({Voice::BigDrum}, {.gain = 0.45f, .reverb = 0.3f});
    song.Hits(drum, 4, 8, "X.......X.......");
    song.Hits(drum, 8, 16, "X.......X...x...");
    Part& snare = song.Add({Voice::Snare, 1.6f}, {.gain = 0.4f, .pan = 0.1f, .reverb = 0.3f});
    song.Hits(snare, 4, 8, "....x.......x...", 60, 0.8f);
    song.Hits(snare, 8, 15, "....X..g....X.gg");
    // The last bar trades the steady beat for a fill, together with the toms below.
    song.Hits(snare, 15, 16, "....X...XxXxXXXX");
    Part& toms = song.Add({Voice::Tom}, {.gain = 0.5f, .pan = -0.2f, .reverb = 0.3f});
    song.Hits(toms, 11, 12, "............X.x.", 45);
    song.Hits(toms, 15, 16, "........X.x.XxXx", 41);
    Part& hats = song.Add({Voice::HatClosed}, {.gain = 0.22f, .pan = 0.35f, .reverb = 0.1f});
    song.Hits(hats, 4, 8, "x.x.x.x.x.x.x.x.", 60, 0.7f);
    song.Hits(hats, 8, 16, "x.x.x.x.x.x.x.x.");
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.3f, .pan = 0.3f, .reverb = 0.3f});
    song.Hits(crash, 0, 1, "X...............");
    song.Hits(crash, 8, 9, "X...............");
    song.Hits(crash, 12, 13, "X...............");
    return song;
}

}  // namespace soundgen
