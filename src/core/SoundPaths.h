/*
 * Names each sound clip once as a compile-time path and pairs it with a playback kind in one
 * table. Code that plays a sound uses a SoundPaths constant, while the build walks kAllSounds to
 * learn which clips to produce. The two are joined by hand: a new clip needs both a constant and a
 * table entry, since a constant alone compiles but is not in the list of outputs. The array takes
 * its size from its entries, so there is no count to update.
 */
#pragma once
// Resource paths of the game's music, sound effects and crew voices. They are generated at build time
// into <build>/resources as "<path>.wav"; code names a clip by these constants, never by a literal.
#include <array>
#include <string_view>

// The paths are relative, use forward slashes and carry no extension: "Music/Lobby_Battlefield"
// stands for "Music/Lobby_Battlefield.wav" under the resources folder. Changing a string changes
// the generated file's name as well, so both sides stay in step as long as no code spells the path
// itself. The views point at string literals, which live as long as the program, so they can be
// copied and stored freely.
struct SoundPaths {
    // Music (stereo, looping)
    static constexpr std::string_view MUSIC_TITLE = "Music/Title_FightToTheEnd";
    static constexpr std::string_view MUSIC_LOBBY = "Music/Lobby_Battlefield";
    // The clip name says "Play" where the constant says BATTLE; search by the constant to find its
    // uses.
    static constexpr std::string_view MUSIC_BATTLE = "Music/Play_Epic";

    // Lobby interface
    static constexpr std::string_view UI_TOP_BUTTON = "Sound/snd_ui_topbtn";
    static constexpr std::string_view UI_SUB_BUTTON = "Sound/snd_ui_subbtn";
    static constexpr std::string_view UI_TAB = "Sound/snd_ui_tab";
    static constexpr std::string_view UI_OPTION = "Sound/snd_ui_option";
    static constexpr std::string_view UI_MESSAGE_ERROR = "Sound/snd_ui_msg_error";
    // From here to the end of this group the clip names drop the "ui_" part, so the
    // "Sound/snd_ui_" prefix does not find every interface sound.
    static constexpr std::string_view UI_TOP_MENU = "Sound/snd_top_menu";
    static constexpr std::string_view UI_GARAGE = "Sound/snd_garage";
    static constexpr std::string_view UI_UPGRADE = "Sound/snd_upgrade";
    static constexpr std::string_view UI_CONSUME = "Sound/snd_consume";
    static constexpr std::string_view UI_BOX_OPEN = "Sound/snd_boxopen";
    static constexpr std::string_view UI_CAMPAIGN = "Sound/snd_campaign";

    // Battle cues
    static constexpr std::string_view INGAME_ZOOM = "Sound/snd_ingame_zoom";
    static constexpr std::string_view INGAME_WARNING = "Sound/snd_ingame_warning";
    static constexpr std::string_view INGAME_DANGER = "Sound/snd_ingame_danger";
    static constexpr std::string_view INGAME_RESULT_WIN = "Sound/snd_ingame_result_win";
    static constexpr std::string_view INGAME_RESULT_DEFEAT = "Sound/snd_ingame_result_defeat";

    // Tank templates: launchers pick one of their shot sounds at random; the engine and tracks loop.
    static constexpr std::string_view TANK_CANNON = "Sound/snd_tank_cannon";
    static constexpr std::string_view TANK_CANNON_HEAVY = "Sound/snd_tank_cannon_heavy";
    static constexpr std::string_view TANK_MG_SHOT = "Sound/snd_tank_mg_shot";
    // Single shot and burst are separate clips of the same kind, so nothing in the table links
    // them as variants.
    static constexpr std::string_view TANK_MG_BURST = "Sound/snd_tank_mg_burst";
    static constexpr std::string_view TANK_SHELL_IMPACT = "Sound/snd_tank_shell_impact";
    static constexpr std::string_view TANK_EXPLOSION = "Sound/snd_tank_explosion";
    static constexpr std::string_view TANK_RICOCHET = "Sound/snd_tank_ricochet";
    static constexpr std::string_view TANK_RELOAD = "Sound/snd_tank_reload";
    // This clip and the next two are e_Loop in the table, though their names follow the same
    // "snd_tank_" pattern as the one-shot sounds above. The kind therefore cannot be worked out
    // from the path.
    static constexpr std::string_view TANK_ENGINE_IDLE = "Sound/snd_tank_engine_idle";
    static constexpr std::string_view TANK_ENGINE_MOVE = "Sound/snd_tank_engine_move";
    static constexpr std::string_view TANK_TRACKS = "Sound/snd_tank_tracks";

    // Crew radio voices
    static constexpr std::string_view VOICE_ATTACK = "Sound/Voices/attack";
    static constexpr std::string_view VOICE_RELOAD = "Sound/Voices/reload";
    static constexpr std::string_view VOICE_MOVE_OUT = "Sound/Voices/moveout";
    static constexpr std::string_view VOICE_INCOMING = "Sound/Voices/incoming";
    static constexpr std::string_view VOICE_FALLBACK = "Sound/Voices/fallback";
    static constexpr std::string_view VOICE_RETREAT = "Sound/Voices/retreat";
    // A numbered pair is two independent clips. Nothing here groups them, so code that wants
    // variety has to name both, and a third variant needs its own constant and table entry.
    static constexpr std::string_view VOICE_DEFEND1 = "Sound/Voices/defend1";
    static constexpr std::string_view VOICE_DEFEND2 = "Sound/Voices/defend2";
    static constexpr std::string_view VOICE_TAKECOVER = "Sound/Voices/takecover";
    static constexpr std::string_view VOICE_DANGER1 = "Sound/Voices/danger1";
    static constexpr std::string_view VOICE_DANGER2 = "Sound/Voices/danger2";
    static constexpr std::string_view VOICE_ROGER1 = "Sound/Voices/roger1";
    static constexpr std::string_view VOICE_ROGER2 = "Sound/Voices/roger2";
};

// Music and e_Loop are separate kinds although both repeat: the first is for the stereo tracks,
// the second for the engine and track sounds. e_Music comes first and so has the value zero, which
// is what an entry written without a kind would silently get.
enum class SoundKind { e_Music, e_Effect, e_Loop, e_Voice };

// Entries are filled by position, path first and then kind, so reordering these fields breaks the
// table.
struct SoundEntry {
    // A view, not a copy: an entry must be built from text that outlives it, as the constants do.
    // One made from a temporary std::string would dangle.
    std::string_view path;
    SoundKind kind;
};

// Every generated clip; the build lists its outputs from the paths here.
inline constexpr std::array kAllSounds = {
    SoundEntry{SoundPaths::MUSIC_TITLE, SoundKind::e_Music},
    SoundEntry{SoundPaths::MUSIC_LOBBY, SoundKind::e_Music},
    SoundEntry{SoundPaths::MUSIC_BATTLE, SoundKind::e_Music},
    SoundEntry{SoundPaths::UI_TOP_BUTTON, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_SUB_BUTTON, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_TAB, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_OPTION, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_MESSAGE_ERROR, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_TOP_MENU, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_GARAGE, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_UPGRADE, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_CONSUME, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_BOX_OPEN, SoundKind::e_Effect},
    SoundEntry{SoundPaths::UI_CAMPAIGN, SoundKind::e_Effect},
    SoundEntry{SoundPaths::INGAME_ZOOM, SoundKind::e_Effect},
    SoundEntry{SoundPaths::INGAME_WARNING, SoundKind::e_Effect},
    SoundEntry{SoundPaths::INGAME_DANGER, SoundKind::e_Effect},
    SoundEntry{SoundPaths::INGAME_RESULT_WIN, SoundKind::e_Effect},
    SoundEntry{SoundPaths::INGAME_RESULT_DEFEAT, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_CANNON, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_CANNON_HEAVY, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_MG_SHOT, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_MG_BURST, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_SHELL_IMPACT, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_EXPLOSION, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_RICOCHET, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_RELOAD, SoundKind::e_Effect},
    SoundEntry{SoundPaths::TANK_ENGINE_IDLE, SoundKind::e_Loop},
    SoundEntry{SoundPaths::TANK_ENGINE_MOVE, SoundKind::e_Loop},
    SoundEntry{SoundPaths::TANK_TRACKS, SoundKind::e_Loop},
    SoundEntry{SoundPaths::VOICE_ATTACK, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_RELOAD, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_MOVE_OUT, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_INCOMING, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_FALLBACK, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_RETREAT, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_DEFEND1, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_DEFEND2, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_TAKECOVER, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_DANGER1, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_DANGER2, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_ROGER1, SoundKind::e_Voice},
    SoundEntry{SoundPaths::VOICE_ROGER2, SoundKind::e_Voice},
};
