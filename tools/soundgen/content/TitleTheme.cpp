/*
 * Writes the title track as a score, held in one Song that is filled in and returned. Tempo, loop
 * point and room come first, then one row of chords for the whole piece, then melodies as text
 * that several instruments share. Each part is added and given its bars straight away, and its
 * reference is not used again once the next part is added. Pads, arpeggios and bass pass a pattern
 * and a pitch but no chord, so their harmony comes from the chord row; melodies spell out their
 * notes and do not follow a chord change.
 */
#include "tools/soundgen/content/Music.h"

namespace soundgen {

// Intro (bars 0-3): the horn call over timpani, played once. The body (bars 4-51, 96 s) repeats:
//   A  4-19  the theme, horns then full brass and drums
//   C 20-27  a song in the relative major on strings and choir, half-time drums
//   D 28-35  breakdown: the ostinato alone, horn fragments, a roll that builds
//   E 36-43  the theme's second half at full strength with choir and glockenspiel
//   F 44-51  the call again on strings, thinning out, a timpani roll back into A
Song TitleTheme()
{
    // At 120 bpm a four-beat bar lasts 2 s, so 52 bars make 104 s: 8 s of intro and 96 s of body.
    // A different bar count also needs a chord row and bar ranges to match.
    Song song(120, 52, kMusicRate);
    song.introBars = 4;
    // A sixteenth is 0.25 beat, so 1.875 beats is 7.5 sixteenths. A round 2.0 would land on step
    // 8, where the ostinato, hats and big drum all strike in bar 4.
    song.turnBeats = 1.875;  // mid-bar, between two sixteenths where nothing starts
    song.room = {0.86, 0.3, 0.025};
    song.lowShelfDb = -1.5f;
    song.highShelfDb = 3.0f;
    // One chord per bar, 52 in all: 4 for the intro, 16 for A and 8 for each later section. Bars
    // 12-19 and 36-43 carry the same eight chords because the same tune is played over both.
    // Dropping a name would shift the harmony under the bars after it.
    song.SetChords(
        "Dm Bb Gm A "
        "Dm Bb F C   Dm Bb Gm A   Bb F C Dm   Bb C Dm A "
        "Bb Dm Gm F  F C Bb A "
        "Dm Dm Bb Bb Gm Gm A A "
        "Bb F C Dm   Bb C Dm A "
        "Dm Bb Gm A  Dm Bb Gm A");

    // Lengths are in sixteenths and add up to 16 before each bar line, 3 + 1 + 8 + 2 + 2 in the
    // first. The call fits Dm Bb Gm A, so it can return at bars 44 and 48, where those chords come
    // round again.
    constexpr const char* kCall =
        "A3:3 D4:1 A4:8! G4:2 F4:2 | F4:6 D4:2 F4:4 Bb4:4 | G4:6 Bb4:2 D5:8 | C#5:8! E5:4 A4:4 |";
    constexpr const char* kTheme =
        "A3:3 D4:1 A4:8! G4:2 F4:2 | F4:6 D4:2 F4:4 Bb4:4 | C5:8 A4:4 F4:4 | G4:12 r:4 |"
        "A3:3 D4:1 A4:8! Bb4:2 C5:2 | D5:6 C5:2 Bb4:4 F4:4 | G4:4 Bb4:4 D5:4 G5:4! | E5:8 C#5:4 A4:4 |"
        "D5:6! F5:2 F5:8 | C5:6 A4:2 C5:4 F5:4 | G5:6! E5:2 C5:4 E5:4 | D5:10 A4:2 Bb4:2 C5:2 |"
        "D5:4! Bb4:4 F5:8 | E5:4 G5:4 E5:4 C5:4 | F5:6! E5:2 D5:4 A4:4 | C#5:8 E5:4 A4:4 |";
    // The same notes as the last eight bars of kTheme, so an edit to one has to be copied to the
    // other if section E is to stay a reprise.
    constexpr const char* kSecondHalf =
        "D5:6! F5:2 F5:8 | C5:6 A4:2 C5:4 F5:4 | G5:6! E5:2 C5:4 E5:4 | D5:10 A4:2 Bb4:2 C5:2 |"
        "D5:4! Bb4:4 F5:8 | E5:4 G5:4 E5:4 C5:4 | F5:6! E5:2 D5:4 A4:4 | C#5:8 E5:4 A4:4 |";
    constexpr const char* kSong =
        "F5:6 E5:2 D5:4 C5:4 | D5:8 A4:8 | Bb4:6 C5:2 D5:4 G5:4 | F5:12 r:4 |"
        "F5:6 G5:2 A5:4 F5:4 | E5:8 C5:8 | D5:4 E5:4 F5:4 G5:4 | E5:12 r:4 |";
    // The horns answer in the second bar of each chord: they rest in bars 28, 30 and 32 and play
    // in 29, 31 and 33. Bars 34 and 35 are both filled and lead into E.
    constexpr const char* kFragments =
        "r:16 | A3:3 D4:1 A4:12 | r:16 | Bb3:3 D4:1 Bb4:12 | r:16 | G3:3 Bb3:1 D4:12 | "
        "A3:3 C#4:1 E4:4 A4:8 | C#5:8 E5:4 A4:4 |";

    // Lead voices.
    Part& horns = song.Add({Voice::Horn}, {.gain = 0.5f, .pan = -0.25f, .reverb = 0.45f, .legato = 0.97f});
    song.Melody(horns, 0, kCall, 0, 0.9f);
    // The last two numbers are a window in song bars. The tune stays anchored at bar 4, so 12 to
    // 20 on the next line picks out its ninth to sixteenth bars, an octave down, while the brass
    // plays them as written.
    song.Melody(horns, 4, kTheme, 0, 0.85f, 4, 12);
    song.Melody(horns, 4, kTheme, -12, 0.8f, 12, 20);
    song.Melody(horns, 28, kFragments, 0, 0.8f);
    song.Melody(horns, 36, kSecondHalf, -12, 0.85f);
    Part& brass = song.Add({Voice::Brass, 1.15f}, {.gain = 0.65f, .pan = 0.15f, .reverb = 0.35f, .legato = 0.97f});
    song.Melody(brass, 4, kTheme, 0, 1.0f, 12, 20);
    song.Melody(brass, 36, kSecondHalf, 0, 1.0f);
    Part& glock = song.Add({Voice::Bell, 1.5f, -1, 0.5f}, {.gain = 0.12f, .pan = 0.4f, .reverb = 0.4f});
    song.Melody(glock, 4, kTheme, 12, 0.8f, 16, 20);
    song.Melody(glock, 36, kSecondHalf, 12, 1.0f);
    Part& violins = song.Add({Voice::Strings, 1.3f}, {.gain = 0.4f, .pan = 0.2f, .reverb = 0.5f, .legato = 1.0f});
    song.Melody(violins, 20, kSong, 0, 0.9f);
    song.Melody(violins, 44, kCall, 12, 0.75f);
    song.Melody(violins, 48, kCall, 0, 0.65f);
    Part& choirLead = song.Add({Voice::Choir, 1.1f}, {.gain = 0.3f, .pan = -0.15f, .reverb = 0.55f, .legato = 1.0f});
    // The tune is anchored at bar 20 but the window opens at 24, so the choir enters with its
    // fifth bar, an octave below the violins.
    song.Melody(choirLead, 20, kSong, -12, 0.8f, 24, 28);

    // Harmony.
    Part& strings = song.Add({Voice::Strings}, {.gain = 0.5f, .reverb = 0.45f, .wide = true, .legato = 1.0f});
    song.Chords(strings, 0, 52, "x---------------", 50, 4, 0.85f);
    Part& highStrings = song.Add({Voice::Strings, 1.2f}, {.gain = 0.28f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(highStrings, 12, 20, "x---------------", 62, 3);
    song.Chords(highStrings, 36, 44, "x---------------", 62, 3);
    Part& choir = song.Add({Voice::Choir}, {.gain = 0.4f, .reverb = 0.55f, .wide = true, .legato = 1.0f});
    song.Chords(choir, 12, 20, "x---------------", 57, 3);
    // Enters at the breakdown's first Bb chord and runs on into E, so the pad does not break off
    // at bar 36.
    song.Chords(choir, 30, 44, "x---------------", 57, 3, 0.9f);
    Part& brassPad =
        song.Add({Voice::Horn, 0.8f}, {.gain = 0.22f, .pan = 0.1f, .reverb = 0.5f, .wide = true, .legato = 1.0f});
    song.Chords(brassPad, 44, 52, "x-------x-------", 50, 3, 0.7f);

    Part& ostinato = song.Add({Voice::Staccato}, {.gain = 0.38f, .pan = -0.35f, .reverb = 0.2f});
    song.Arpeggio(ostinato, 0, 4, "0.1.2.1.0.1.2.1.", 50, 0.6f);
    song.Arpeggio(ostinato, 4, 12, "0.1.2.1.0.1.2.1.", 50, 0.8f);
    song.Arpeggio(ostinato, 12, 20, "0010201000102012", 50);
    song.Arpeggio(ostinato, 20, 28, "0.2.1.2.0.2.1.2.", 53, 0.7f);
    song.Arpeggio(ostinato, 28, 36, "0010201000102012", 50, 0.85f);
    song.Arpeggio(ostinato, 36, 44, "0010201000102012", 50);
    song.Arpeggio(ostinato, 44, 52, "0.1.2.1.0.1.2.1.", 50, 0.75f);
    Part& harp =
        song.Add({Voice::Pluck, 1.2f}, {.gain = 0.3f, .pan = 0.45f, .reverb = 0.45f, .echo = 0.2f, .legato = 1.0f});
    song.Arpeggio(harp, 20, 28, "0123432101234321", 53, 0.7f);

    Part& bass = song.Add({Voice::Bass, 1.2f}, {.gain = 0.38f, .reverb = 0.08f});
    song.Bass(bass, 0, 4, "R-------R-------", 38, 0.8f);
    song.Bass(bass, 4, 20, "R-R-R-R-R-R-5-O-", 38);
    song.Bass(bass, 20, 28, "R-------5---R---", 38, 0.85f);
    song.Bass(bass, 28, 32, "R---------------", 38, 0.7f);
    song.Bass(bass, 32, 36, "R-R-R-R-R-R-R-R-", 38, 0.85f);
    song.Bass(bass, 36, 44, "R-R-R-R-R-R-5-O-", 38);
    song.Bass(bass, 44, 52, "R-------R---5---", 38, 0.85f);

    // Drums.
    Part& timpani = song.Add({Voice::Timpani}, {.gain = 0.35f, .reverb = 0.35f});
    song.Hits(timpani, 0, 3, "X...x...X...x...", 38);
    // End bars are exclusive: the pulse above covers bars 0-2 and this roll has bar 3 to itself.
    song.Hits(timpani, 3, 4, "X.......xxxxXXXX", 38);
    song.Hits(timpani, 4, 20, "X...............", 38);
    song.Hits(timpani, 28, 34, "X.......x.......", 38);
    song.Hits(timpani, 34, 36, "X...x...X.x.XxXx", 38);
    song.Hits(timpani, 36, 44, "X.......X.......", 38);
    song.Hits(timpani, 44, 51, "X...............", 38, 0.8f);
    // Bar 51 needs a lead-in like bar 3, since both are followed by bar 4: one on the first pass,
    // the other on each repeat.
    song.Hits(timpani, 51, 52, "X...x...xxxxXXXX", 38);
    Part& drum = song.Add({Voice::BigDrum}, {.gain = 0.45f, .reverb = 0.3f});
    song.Hits(drum, 4, 12, "X.......X.......", 60, 0.85f);
    song.Hits(drum, 12, 20, "X.......X...x...");
    song.Hits(drum, 20, 28, "X...............", 60, 0.8f);
    song.Hits(drum, 36, 44, "X.......X...x...");
    song.Hits(drum, 44, 48, "X.......X.......", 60, 0.75f);
    Part& snare = song.Add({Voice::Snare, 1.6f}, {.gain = 0.4f, .pan = 0.1f, .reverb = 0.3f});
    song.Hits(snare, 4, 12, "....x.......x...", 60, 0.75f);
    song.Hits(snare, 12, 19, "....X..g....X.gg");
    song.Hits(snare, 19, 20, "....X...XxXxXXXX");
    song.Hits(snare, 20, 27, "........X.......", 60, 0.7f);
    song.Hits(snare, 27, 28, "........X...x.xx", 60, 0.8f);
    // The roll builds in two ways: eighths become sixteenths halfway through bar 34, and the level
    // rises from 0.6 to 0.8 in bar 35.
    song.Hits(snare, 34, 35, "x.x.x.x.xxxxxxxx", 60, 0.6f);
    song.Hits(snare, 35, 36, "xxxxxxxxXXXXXXXX", 60, 0.8f);
    song.Hits(snare, 36, 43, "....X..g....X.gg");
    song.Hits(snare, 43, 44, "....X...XxXxXXXX");
    song.Hits(snare, 44, 48, "....x.......x...", 60, 0.65f);
    Part& toms = song.Add({Voice::Tom}, {.gain = 0.5f, .pan = -0.2f, .reverb = 0.3f});
    song.Hits(toms, 15, 16, "............X.x.", 45);
    song.Hits(toms, 19, 20, "........X.x.XxXx", 41);
    song.Hits(toms, 39, 40, "............X.x.", 45);
    song.Hits(toms, 43, 44, "........X.x.XxXx", 41);
    Part& hats = song.Add({Voice::HatClosed}, {.gain = 0.22f, .pan = 0.35f, .reverb = 0.1f});
    song.Hits(hats, 4, 12, "x.x.x.x.x.x.x.x.", 60, 0.6f);
    song.Hits(hats, 12, 20, "x.x.x.x.x.x.x.x.");
    song.Hits(hats, 20, 28, "x...x...x...x...", 60, 0.6f);
    song.Hits(hats, 36, 44, "x.x.x.x.x.x.x.x.");
    song.Hits(hats, 44, 52, "x...x...x...x...", 60, 0.55f);
    Part& crash = song.Add({Voice::Crash}, {.gain = 0.3f, .pan = 0.3f, .reverb = 0.3f});
    // Marks the starts of the intro, A, C and E, and the midpoints of A's tune and of E. D and F
    // begin without a crash.
    for (int bar : {0, 4, 12, 20, 36, 40})
        song.Hits(crash, bar, bar + 1, "X...............", 60, bar == 4 ? 0.6f : 1.0f);
    return song;
}

}  // namespace soundgen
