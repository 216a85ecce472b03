/*
 * Composes the battle music as a Song and returns it. The function first sets tempo, loop point,
 * mix and one chord per bar, then adds a Part for each instrument and writes notes into ranges of
 * bars. Melodies are spelled out note by note, while chord, arpeggio and bass calls give only a
 * rhythm pattern and a register and rely on the chord list for harmony. A range starts at its
 * first number and stops before its second, so 4, 12 means bars 4 to 11. Every section boundary is
 * repeated as plain numbers throughout, so moving one means changing all parts.
 */
#include "tools/soundgen/content/Music.h"

namespace soundgen {

// Intro (bars 0-3): the string ostinato and timpani, played once. The body (bars 4-63, 96 s) repeats:
//   A  4-11  the galloping ostinato with brass stabs
//   B 12-27  the brass theme, the choir joining for its second half
//   C 28-39  breakdown: taiko and low strings, a horn answer, the choir
//   D 40-47  the build: the ostinato doubled, a snare roll rising
//   E 48-55  the theme's second half an octave up with choir and high strings
//   F 56-63  stabs and ostinato again, a fill back into A
Song BattleTheme()
{
    // At 150 beats a minute a bar of four beats lasts 1.6 s, so the 60 repeated bars take 96 s and
    // all 64 take 102.4 s.
    Song song(150, 64, kMusicRate);
    song.introBars = 4;
    // A sixteenth is 0.25 beat, so 1.875 beats is 7.5 sixteenths, halfway between steps 7 and 8 of
    // the bar.
    song.turnBeats = 1.875;  // mid-bar, between two sixteenths where nothing starts
    song.room = {0.78, 0.4, 0.015};
    song.compressorThresholdDb = -14.0f;
    song.lowShelfDb = -3.0f;
    song.highShelfDb = 3.0f;
    // One chord for each of the 64 bars, with a line per section: 4, 8, 16, 12, 8, 8 and 8. A
    // chord added or dropped would shift the harmony of all later bars against the melodies.
    song.SetChords(
        "Cm Cm Ab G "
        "Cm Cm Ab Bb Cm Cm Ab G "
        "Cm Ab Eb Bb Cm Ab Bb G   Fm Ab Bb Cm Fm Ab G G "
        "Ab Ab Fm Fm Db Db Eb Eb  Ab Fm G G "
        "Cm Bb Ab G  Cm Bb Ab G "
        "Fm Ab Bb Cm Fm Ab G G "
        "Cm Cm Ab Bb Cm Cm Ab G");

    // The number after the colon is a length in sixteenths, and each bar must add up to 16: the
    // first has 4+4+2+2+4. r is a rest. The sixteen bars fill section B exactly.
    constexpr const char* kTheme =
        "C5:4! G4:4 C5:2 D5:2 Eb5:4 | Eb5:6 D5:2 C5:4 Ab4:4 | Bb4:6 G4:2 Bb4:4 Eb5:4 | D5:12 Bb4:4 |"
        "C5:4! G4:4 C5:2 D5:2 Eb5:4 | F5:6 Eb5:2 C5:4 Ab4:4 | D5:4 F5:4 Bb5:4 Ab5:4 | G5:8! D5:4 B4:4 |"
        "Ab5:6! G5:2 F5:4 C5:4 | Eb5:6 F5:2 Eb5:4 C5:4 | D5:6 Eb5:2 F5:4 Bb4:4 | G5:8! Eb5:4 C5:4 |"
        "F5:4 Ab5:4 C6:6! Bb5:2 | Ab5:6 G5:2 Eb5:8 | D5:4 F5:4 G5:4 B4:4 | G4:8 r:8 |";
    // The last eight bars of kTheme, except that the closing rest is replaced by D5 and B4, which
    // carry the line into bar 56.
    constexpr const char* kSecondHalf =
        "Ab5:6! G5:2 F5:4 C5:4 | Eb5:6 F5:2 Eb5:4 C5:4 | D5:6 Eb5:2 F5:4 Bb4:4 | G5:8! Eb5:4 C5:4 |"
        "F5:4 Ab5:4 C6:6! Bb5:2 | Ab5:6 G5:2 Eb5:8 | D5:4 F5:4 G5:4 B4:4 | G4:8 D5:4 B4:4 |";
    // Twelve bars, the full length of the breakdown from 28 to 39.
    constexpr const char* kAnswer =
        "Eb4:8 C4:4 Eb4:4 | Ab4:12 G4:4 | F4:8 Ab4:4 C5:4 | C5:12 r:4 |"
        "Db5:8 C5:4 Ab4:4 | F4:12 r:4 | Eb4:4 G4:4 Bb4:4 Eb5:4 | D5:12 r:4 |"
        "C5:8 Eb5:4 Ab5:4 | G5:8 F5:4 C5:4 | D5:8 B4:4 G4:4 | G4:16 |";

    Part& brass = song.Add({Voice::Brass, 1.2f}, {.gain = 0.65f, .pan = 0.15f, .reverb = 0.3f, .legato = 0.95f});
    song.Melody(brass, 12, kTheme);
    // The 12 raises the line by an octave in semitones. The horns play the same bars unshifted, so
    // they stay an octave below the brass, as they do in section B with -12.
    song.Melody(brass, 48, kSecondHalf, 12, 0.9f);
    Part& horns = song.Add({Voice::Horn, 1.2f}, {.gain = 0.45f, .pan = -0.25f, .reverb = 0.35f, .legato = 0.95f});
    song.Melody(horns, 12, kTheme, -12, 0.85f);
    song.Melody(horns, 28, kAnswer, 0, 0.8f);
    song.Melody(horns, 48, kSecondHalf, 0, 0.85f);
    Part& stabs = song.Add({Voice::Brass, 1.2f}, {.gain = 0.4f, .pan = -0.1f, .reverb = 0.3f, .legato = 0.8f});
    // Starts at bar 2, inside the intro, so bars 2 and 3 are heard once and the stabs from bar 4
    // on return with each repeat. Each pattern character is one sixteenth; these hits fall on
    // steps 0, 4 and 12.
    song.Chords(stabs, 2, 12, "X--.X-......X-..", 55, 3, 0.9f);
    song.Chords(stabs, 40, 48, "X--.X-..X--.X-..", 55, 3, 0.85f);
    song.Chords(stabs, 56, 64, "X--.X-......X-..", 55, 3, 0.9f);

    Part& ostinato = song.Add({Voice::Staccato, 1.1f}, {.gain = 0.42f, .pan = -0.35f, .reverb = 0.18f});
    // Each group of four steps is a note, a gap and two quick notes, which makes the gallop. The
    // breakdown thins it to two notes a bar, bars 36-39 bring back eight, and bar 40 restores the
    // full figure.
    song.Arpeggio(ostinato, 0, 4, "0.120.210.120.21", 60, 0.8f);
    song.Arpeggio(ostinato, 4, 28, "0.120.210.120.21", 60);
    song.Arpeggio(ostinato, 28, 36, "0.......0.......", 48, 0.8f);
    song.Arpeggio(ostinato, 36, 40, "0.1.0.1.0.1.0.1.", 48, 0.85f);
    song.Arpeggio(ostinato, 40, 64, "0.120.210.120.21", 60);
    // The doubling for the build, based an octave lower at 48 against 60. It runs on through
    // section E and stops at bar 56.
    Part& ostinatoLow = song.Add({Voice::Staccato, 0.9f}, {.gain = 0.3f, .pan = 0.35f, .reverb = 0.18f});
    song.Arpeggio(ostinatoLow, 40, 56, "0.0.0.0.0.0.0.0.", 48, 0.9f);
    Part& strings = song.Add({Voice::Strings}, {.gain = 0.4f, .reverb = 0.45f, .wide = true, .legato = 1.0f});
    song.Chords(strings, 0, 64, "x---------------", 48, 4, 0.85f);
    Part& highStrings = song.Add({Voice::Strings, 1.2f}, {.gain = 0.26f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(highStrings, 48, 56, "x---------------", 67, 3);
    Part& choir = song.Add({Voice::Choir}, {.gain = 0.38f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(choir, 20, 28, "x---------------", 60, 3);
    song.Chords(choir, 32, 40, "x---------------", 60, 3, 0.85f);
    song.Chords(choir, 48, 56, "x---------------", 60, 3);

    Part& bass = song.Add({Voice::Bass, 1.3f}, {.gain = 0.38f, .reverb = 0.05f, .legato = 0.85f});
    song.Bass(bass, 0, 4, "R.......R.......", 36, 0.8f);
    song.Bass(bass, 4, 28, "R.rrR.rrR.rrR.rO", 36);
    song.Bass(bass, 28, 36, "R-------R-------", 36, 0.85f);
    song.Bass(bass, 36, 40, "R.rrR.rrR.rrR.rr", 36, 0.85f);
    song.Bass(bass, 40, 64, "R.rrR.rrR.rrR.rO", 36);

    // Silent in the intro and in the breakdown, bars 28-39, where the big drum carries the beat.
    // In the build it is the other way round: the kick returns and the big drum rests.
    Part& kick = song.Add({Voice::Kick}, {.gain = 0.4f, .reverb = 0.05f});
    song.Hits(kick, 4, 12, "X.....x.X.....x.");
    song.Hits(kick, 12, 28, "X..x..x.X..x..x.");
    song.Hits(kick, 40, 48, "X.......X.......");
    song.Hits(kick, 48, 56, "X..x..x.X..x..x.");
    song.Hits(kick, 56, 64, "X.....x.X.....x.");
    Part& drum = song.Add({Voice::BigDrum}, {.gain = 0.35f, .reverb = 0.3f});
    song.Hits(drum, 4, 12, "X.......X.......");
    song.Hits(drum, 12, 28, "X.....X.X.......");
    song.Hits(drum, 28, 40, "X..X..X...X.X...", 60, 0.9f);
    song.Hits(drum, 48, 56, "X.....X.X.......");
    song.Hits(drum, 56, 64, "X.......X.......");
    Part& snare = song.Add({Voice::Snare}, {.gain = 0.42f, .pan = 0.05f, .reverb = 0.22f});
    // Each number is the last bar of an eight-bar phrase. The first call covers the seven bars
    // before it and the second the fill itself, so 11 gives a beat in 4-10 and a fill in 11.
    // Phrases ending at 11 and 63 use the plainer beat. Bars 40-47 are left free for the roll
    // below.
    for (int fill : {11, 19, 27, 55, 63}) {
        song.Hits(snare, fill - 7, fill, fill == 11 || fill == 63 ? "....X.......X..." : "....X..g....X.g.");
        song.Hits(snare, fill, fill + 1, "....X...X.XxXXXX");
    }
    // The roll grows by doubling: 2 hits a bar, then 4, 8 and 16, while the level climbs from 0.6
    // through 0.7 and 0.8 to the default in bar 47.
    song.Hits(snare, 40, 44, "x.......x.......", 60, 0.6f);
    song.Hits(snare, 44, 46, "x...x...x...x...", 60, 0.7f);
    song.Hits(snare, 46, 47, "x.x.x.x.x.x.x.x.", 60, 0.8f);
    song.Hits(snare, 47, 48, "xxxxxxxxXXXXXXXX");
    Part& toms = song.Add({Voice::Tom}, {.gain = 0.5f, .pan = -0.2f, .reverb = 0.25f});
    // Includes bar 39, which the snare list lacks, so the toms alone lead from the breakdown into
    // the build. The hits sit in the second half of the bar.
    for (int fill : {11, 19, 27, 39, 55, 63})
        song.Hits(toms, fill, fill + 1, "........X.x.X.x.", 43);
    Part& hats = song.Add({Voice::HatClosed}, {.gain = 0.22f, .pan = 0.35f, .reverb = 0.08f});
    song.Hits(hats, 4, 12, "x.x.x.x.x.x.x.x.");
    song.Hits(hats, 12, 28, "xgxgxgxgxgxgxgxg");
    song.Hits(hats, 40, 48, "x.x.x.x.x.x.x.x.", 60, 0.8f);
    song.Hits(hats, 48, 56, "xgxgxgxgxgxgxgxg");
    song.Hits(hats, 56, 64, "x.x.x.x.x.x.x.x.");
    Part& timpani = song.Add({Voice::Timpani}, {.gain = 0.32f, .reverb = 0.3f});
    song.Hits(timpani, 0, 3, "X.......x.......", 36);
    // Bar 3 goes from two hits to ten, leading into bar 4, where the repeated body begins.
    song.Hits(timpani, 3, 4, "X...x...xxxxXXXX", 36);
    song.Hits(timpani, 4, 12, "X.......x.......", 36);
    song.Hits(timpani, 20, 28, "X...............", 36);
    song.Hits(timpani, 28, 40, "X.......X.......", 41, 0.85f);
    song.Hits(timpani, 48, 56, "X...............", 36);
    song.Hits(timpani, 56, 64, "X.......x.......", 36);
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.3f, .pan = 0.3f, .reverb = 0.3f});
    // Marks the first beat of these phrases. Bar 4 is the loop's first bar, so its crash sounds on
    // each repeat; the build at 40 starts without one.
    for (int bar : {4, 12, 20, 28, 48, 56})
        song.Hits(crash, bar, bar + 1, "X...............");
    return song;
}

}  // namespace soundgen
