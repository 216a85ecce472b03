/*
 * Builds the battle score as 24 bars in three sections of eight, with one chord per bar shared by
 * the accompanying parts. The first section is rhythm and stabs, the theme enters at bar 8 and the
 * choir joins at bar 16, counting from zero. Each part is added with its voice and mix settings
 * and then filled from text patterns, sixteen steps to the bar. Bar ranges leave out their end
 * bar, so neighbouring ranges meet without doubling.
 */
#include "tools/soundgen/content/Music.h"

namespace soundgen {

// A galloping string and bass ostinato with brass stabs, then the brass theme rising into the choir.
Song BattleTheme()
{
    Song song(150, 24, kMusicRate);
    song.room = {0.78, 0.4, 0.015};
    song.compressorThresholdDb = -14.0f;
    song.lowShelfDb = -3.0f;
    song.highShelfDb = 3.0f;
    // The count must match the 24 bars given to the Song: three groups of eight names.
    song.SetChords("Cm Cm Ab Bb Cm Cm Ab G   Cm Ab Eb Bb Cm Ab Bb G   Fm Ab Bb Cm Fm Ab G G");

    // The lengths in each bar add up to 16 steps, as in 4+4+2+2+4. There are 16 bars, so a start
    // at bar 8 ends exactly at bar 24.
    constexpr const char* kTheme =
        "C5:4! G4:4 C5:2 D5:2 Eb5:4 | Eb5:6 D5:2 C5:4 Ab4:4 | Bb4:6 G4:2 Bb4:4 Eb5:4 | D5:12 Bb4:4 |"
        "C5:4! G4:4 C5:2 D5:2 Eb5:4 | F5:6 Eb5:2 C5:4 Ab4:4 | D5:4 F5:4 Bb5:4 Ab5:4 | G5:8! D5:4 B4:4 |"
        "Ab5:6! G5:2 F5:4 C5:4 | Eb5:6 F5:2 Eb5:4 C5:4 | D5:6 Eb5:2 F5:4 Bb4:4 | G5:8! Eb5:4 C5:4 |"
        "F5:4 Ab5:4 C6:6! Bb5:2 | Ab5:6 G5:2 Eb5:8 | D5:4 F5:4 G5:4 B4:4 | G4:8 r:8 |";

    Part& brass = song.Add({Voice::Brass, 1.2f}, {.gain = 0.65f, .pan = 0.15f, .reverb = 0.3f, .legato = 0.95f});
    song.Melody(brass, 8, kTheme);
    Part& horns = song.Add({Voice::Horn, 1.2f}, {.gain = 0.45f, .pan = -0.25f, .reverb = 0.35f, .legato = 0.95f});
    song.Melody(horns, 8, kTheme, -12, 0.85f);
    Part& stabs = song.Add({Voice::Brass, 1.2f}, {.gain = 0.4f, .pan = -0.1f, .reverb = 0.3f, .legato = 0.8f});
    // The stabs stop where the theme begins, leaving the brass range to the tune.
    song.Chords(stabs, 0, 8, "X--.X-......X-..", 55, 3);

    Part& ostinato = song.Add({Voice::Staccato, 1.1f}, {.gain = 0.42f, .pan = -0.35f, .reverb = 0.18f});
    // The gaps fall on steps 1, 5, 9 and 13, the same as in the bass pattern below, so the two
    // lock into one gallop; change them together.
    song.Arpeggio(ostinato, 0, 24, "0.120.210.120.21", 60);
    Part& strings = song.Add({Voice::Strings}, {.gain = 0.4f, .reverb = 0.45f, .wide = true, .legato = 1.0f});
    song.Chords(strings, 0, 24, "x---------------", 48, 4, 0.85f);
    Part& choir = song.Add({Voice::Choir}, {.gain = 0.38f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(choir, 16, 24, "x---------------", 60, 3);

    Part& bass = song.Add({Voice::Bass, 1.3f}, {.gain = 0.38f, .reverb = 0.05f, .legato = 0.85f});
    song.Bass(bass, 0, 24, "R.rrR.rrR.rrR.rO", 36);

    Part& kick = song.Add({Voice::Kick}, {.gain = 0.4f, .reverb = 0.05f});
    song.Hits(kick, 0, 8, "X.....x.X.....x.");
    song.Hits(kick, 8, 24, "X..x..x.X..x..x.");
    Part& drum = song.Add({Voice::BigDrum}, {.gain = 0.35f, .reverb = 0.3f});
    song.Hits(drum, 0, 8, "X.......X.......");
    song.Hits(drum, 8, 24, "X.....X.X.......");
    Part& snare = song.Add({Voice::Snare}, {.gain = 0.42f, .pan = 0.05f, .reverb = 0.22f});
    // These are the last bars of the three sections. For 15, the groove covers bars 8 to 14 and
    // the fill takes bar 15 alone.
    for (int fill : {7, 15, 23}) {
        song.Hits(snare, fill - 7, fill, fill == 7 ? "....X.......X..." : "....X..g....X.g.");
        song.Hits(snare, fill, fill + 1, "....X...X.XxXXXX");
    }
    Part& toms = song.Add({Voice::Tom}, {.gain = 0.5f, .pan = -0.2f, .reverb = 0.25f});
    for (int fill : {7, 15, 23})
        song.Hits(toms, fill, fill + 1, "........X.x.X.x.", 43);
    Part& hats = song.Add({Voice::HatClosed}, {.gain = 0.22f, .pan = 0.35f, .reverb = 0.08f});
    song.Hits(hats, 0, 8, "x.x.x.x.x.x.x.x.");
    song.Hits(hats, 8, 24, "xgxgxgxgxgxgxgxg");
    Part& timpani = song.Add({Voice::Timpani}, {.gain = 0.32f, .reverb = 0.3f});
    song.Hits(timpani, 0, 8, "X.......x.......", 36);
    // The timpani rest through bars 8 to 15 and return with the choir.
    song.Hits(timpani, 16, 24, "X...............", 36);
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.3f, .pan = 0.3f, .reverb = 0.3f});
    // A crash opens each section right after a fill; the one at bar 0 answers the fill of bar 23
    // when the track loops.
    for (int bar : {0, 8, 16})
        song.Hits(crash, bar, bar + 1, "X...............");
    return song;
}

}  // namespace soundgen
