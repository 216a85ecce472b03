/*
 * Gives compile-time names to the interface art, so that code asks for a sprite through a constant
 * and the literal is spelled in one place. Single looks are plain constants, while sets picked by
 * a number are arrays whose order is part of their meaning. At the end, Join copies the plain
 * names and five of the arrays into AtlasSprites, the flat list of what the main atlas must hold.
 * The Loading array stays out of that list because its pictures are separate atlases. A new atlas
 * sprite therefore needs two edits: its constant, and its entry in AtlasSprites unless it joins an
 * array already passed there.
 */
#pragma once
// Every sprite the interface art provides, by name. Most live in the atlas "UI/Atlas"; the four
// loading pictures are large, so each is an atlas of its own ("UI/Loading/loading_01" holds the
// sprite "loading_01"), loaded only by the scene that shows it.
//
// Nine-sliced sprites (panels, buttons, tabs, bars, frames) carry their border in the atlas; their
// borders are measured in canvas units at the 1280 x 720 reference size. Tank pictures of the
// catalogue ("ui_tank_<name>") are rendered from the tank models by the content build, not here.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace mg::sprite {

// One path serves every name in AtlasSprites. The entries of Loading are not found under it; their
// path is built from LoadingFolder.
inline constexpr std::string_view AtlasPath = "UI/Atlas";
// Ends in a slash so that a picture's name can be appended directly: "UI/Loading/" and
// "loading_01" give "UI/Loading/loading_01". Two string_views cannot be added with +, so build a
// std::string from one of them first.
inline constexpr std::string_view LoadingFolder = "UI/Loading/";

// Widget backgrounds (nine-sliced)
inline constexpr std::string_view White = "ui_white";  // a plain white block: tint it for flat fills
// The text is the lookup key and has to match the art exactly, including case. The compiler checks
// the constant's name but not the text, so renaming a sprite means changing both the art and this
// literal.
inline constexpr std::string_view Panel = "ui_panel";
// Drawn within Panel as a second layer, so it has a border of its own and can be sized
// independently of the panel around it.
inline constexpr std::string_view PanelInner = "ui_panel_inner";  // sunken area inside a panel
inline constexpr std::string_view PanelTitle = "ui_panel_title";  // gold ribbon for a panel's title
// The message box has its own frame and does not share Panel, so a change to the look of one
// leaves the other as it is.
inline constexpr std::string_view MessageBoxFrame = "ui_msgbox_frame";
// Background of the bar itself; the capsules for the amounts on it are the separate Pill below.
inline constexpr std::string_view TopBar = "ui_topbar";
inline constexpr std::string_view Pill = "ui_pill";  // dark capsule for amounts in the top bar
// The plain and the selected row are two complete backgrounds. Selecting a row means swapping the
// name, not laying a second sprite over the first.
inline constexpr std::string_view ListItem = "ui_list_item";
inline constexpr std::string_view ListItemSelected = "ui_list_item_selected";
inline constexpr std::string_view Divider = "ui_divider";
// Buttons come in three families (primary, secondary, danger) with three looks each, nine names in
// all. The name without a suffix is the normal look; "_pressed" and "_disabled" mark the other
// two. Keep the three looks of a family together when adding one, since a button needs all of them
// to show its states.
inline constexpr std::string_view ButtonPrimary = "ui_button_primary";
inline constexpr std::string_view ButtonPrimaryPressed = "ui_button_primary_pressed";
inline constexpr std::string_view ButtonPrimaryDisabled = "ui_button_primary_disabled";
// Second family, with the same suffixes as the primary one: "ui_button_secondary" becomes
// "ui_button_secondary_pressed" while held down.
inline constexpr std::string_view ButtonSecondary = "ui_button_secondary";
inline constexpr std::string_view ButtonSecondaryPressed = "ui_button_secondary_pressed";
inline constexpr std::string_view ButtonSecondaryDisabled = "ui_button_secondary_disabled";
// Third family, again with a full set of three looks, so code that takes a normal, a pressed and a
// disabled name can use any family unchanged.
inline constexpr std::string_view ButtonDanger = "ui_button_danger";
inline constexpr std::string_view ButtonDangerPressed = "ui_button_danger_pressed";
inline constexpr std::string_view ButtonDangerDisabled = "ui_button_danger_disabled";
// Tabs do not follow the button pattern: there is no "ui_tab_disabled". Appending "_disabled" to
// this name would give a sprite that does not exist; use TabSelected for that state.
inline constexpr std::string_view Tab = "ui_tab";
inline constexpr std::string_view TabPressed = "ui_tab_pressed";
inline constexpr std::string_view TabSelected = "ui_tab_selected";  // also the disabled look
// One frame serves the four fills below. The fills differ in colour, so a gauge changes colour by
// changing the name of its fill while the frame stays.
inline constexpr std::string_view GaugeFrame = "ui_gauge_frame";
inline constexpr std::string_view GaugeFill = "ui_gauge_fill";  // teal
// The coloured fills carry their colour as a suffix; the teal one above has none and so acts as
// the plain variant.
inline constexpr std::string_view GaugeFillGold = "ui_gauge_fill_gold";
inline constexpr std::string_view GaugeFillGreen = "ui_gauge_fill_green";
inline constexpr std::string_view GaugeFillRed = "ui_gauge_fill_red";
// Track and fill are nine-sliced and can stretch to the slider's length. The knob, SliderThumb, is
// listed with the pieces drawn whole and must keep its proportions.
inline constexpr std::string_view SliderTrack = "ui_slider_track";
inline constexpr std::string_view SliderFill = "ui_slider_fill";
// Unlike the slider's knob, both scroll pieces are nine-sliced, so the thumb too can be stretched
// without distorting its ends.
inline constexpr std::string_view ScrollTrack = "ui_scroll_track";
inline constexpr std::string_view ScrollThumb = "ui_scroll_thumb";

// Widget pieces drawn whole
inline constexpr std::string_view SliderThumb = "ui_slider_thumb";
// A toggle is made of two pieces, the box and the check mark, so its state is shown by drawing or
// leaving out the mark. The switch below works differently, with one finished picture per state.
inline constexpr std::string_view ToggleBox = "ui_toggle_box";
inline constexpr std::string_view ToggleCheck = "ui_toggle_check";
// An on/off switch (160 x 58), knob right and teal when on, knob left and grey when off
inline constexpr std::string_view SwitchOn = "ui_switch_on";
// Knob and track are painted into one picture, so turning the switch off replaces SwitchOn with
// this name and no part has to be moved.
inline constexpr std::string_view SwitchOff = "ui_switch_off";

// Common icons
inline constexpr std::string_view IconBack = "ui_icon_back";
inline constexpr std::string_view IconOptions = "ui_icon_options";
// The background is part of the picture, so it needs no button sprite behind it.
inline constexpr std::string_view IconClose = "ui_icon_close";  // a whole round red button
// Sound and music each have an on and an off picture. The names are independent constants, so the
// caller picks one from the current setting; nothing here ties a pair together.
inline constexpr std::string_view IconSoundOn = "ui_icon_sound_on";
inline constexpr std::string_view IconSoundOff = "ui_icon_sound_off";
// Music has its own pair, separate from sound, so the two settings can be shown side by side in
// different states.
inline constexpr std::string_view IconMusicOn = "ui_icon_music_on";
inline constexpr std::string_view IconMusicOff = "ui_icon_music_off";
inline constexpr std::string_view IconLanguage = "ui_icon_language";
inline constexpr std::string_view IconStamina = "ui_icon_stamina";
inline constexpr std::string_view IconPlus = "ui_icon_plus";
inline constexpr std::string_view IconVideo = "ui_icon_video";
inline constexpr std::string_view IconArrow = "ui_icon_arrow";  // points down, at what to press
inline constexpr std::string_view IconStar = "ui_icon_star";
// A single picture rather than a series of frames: the motion comes from rotating it, so without
// that code it stands still.
inline constexpr std::string_view Waiting = "ui_waiting";  // spinner, turned by the code
// Lobby menu icons
inline constexpr std::string_view IconGarage = "ui_icon_garage";
// The lobby icons are named one by one and are not an array, so their order here carries no
// meaning and a new entry can go anywhere in the group.
inline constexpr std::string_view IconUpgrade = "ui_icon_upgrade";
inline constexpr std::string_view IconMercenary = "ui_icon_mercenary";
inline constexpr std::string_view IconSupply = "ui_icon_supply";
inline constexpr std::string_view IconStore = "ui_icon_store";
inline constexpr std::string_view IconBattle = "ui_icon_battle";
inline constexpr std::string_view IconRank = "ui_icon_rank";
// The menu icon for attendance; the mark AttendanceCheck further down is a different sprite.
inline constexpr std::string_view IconAttendance = "ui_icon_attendance";
// The four upgradable parts
inline constexpr std::string_view PartCannon = "ui_part_cannon";
// The parts are separate constants, unlike Items below, so code that goes from a part number to a
// picture must do its own mapping.
inline constexpr std::string_view PartTurret = "ui_part_turret";
inline constexpr std::string_view PartArmor = "ui_part_armor";
inline constexpr std::string_view PartEngine = "ui_part_engine";

// Currencies, marks and badges
inline constexpr std::string_view CoinGold = "ui_coin_gold";
// The coins are single icons. The pictures of whole packs are in StoreGold and StoreGem.
inline constexpr std::string_view CoinGem = "ui_coin_gem";
// The word order differs from the other icons: "ui_lock_icon", not "ui_icon_lock". A text search
// for "ui_icon_" does not find it.
inline constexpr std::string_view LockIcon = "ui_lock_icon";
// A mark, not a menu picture; the lobby's entry uses IconAttendance.
inline constexpr std::string_view AttendanceCheck = "ui_attendance_check";
inline constexpr std::string_view NotifyNew = "ui_notify_new";

// Consumable items, by inventory index
inline constexpr std::array<std::string_view, 5> Items = {"ui_item_bullet", "ui_item_gun", "ui_item_scope",
                                                          "ui_item_repair", "ui_item_armor"};
// Tank piece icons, by catalogue row
inline constexpr std::array<std::string_view, 8> TankPieces = {"ui_tankpiece_00", "ui_tankpiece_01", "ui_tankpiece_02",
                                                               "ui_tankpiece_03", "ui_tankpiece_04", "ui_tankpiece_05",
                                                               "ui_tankpiece_06", "ui_tankpiece_07"};
// Store packs, smallest first
inline constexpr std::array<std::string_view, 6> StoreGold = {"ui_store_gold_01", "ui_store_gold_02",
                                                              "ui_store_gold_03", "ui_store_gold_04",
                                                              "ui_store_gold_05", "ui_store_gold_06"};
// The index starts at 0 but the file numbers start at 01, so StoreGem[2] is "ui_store_gem_03";
// StoreGold works the same way. TankPieces is numbered from 00, so there index and number agree:
// TankPieces[2] is "ui_tankpiece_02". Indexing a std::array with [] does no range check, so
// callers must keep to 0..5 here.
inline constexpr std::array<std::string_view, 6> StoreGem = {"ui_store_gem_01", "ui_store_gem_02", "ui_store_gem_03",
                                                             "ui_store_gem_04", "ui_store_gem_05", "ui_store_gem_06"};
// Random boxes and the rays that turn behind an opened one
inline constexpr std::string_view BoxItem = "ui_box_item";
// The three kinds of box are separate names with no index, so the code that opens a box has to
// choose the picture by kind.
inline constexpr std::string_view BoxPieces = "ui_box_pieces";
inline constexpr std::string_view BoxMercenary = "ui_box_mercenary";
// One set of rays serves the three kinds of box. It is a sprite apart from the boxes, which lets
// it turn while the box in front stays still.
inline constexpr std::string_view BoxGlow = "ui_box_glow";
// Campaign pictures (512 x 288), by campaign
inline constexpr std::array<std::string_view, 4> Campaigns = {"ui_campaign_01", "ui_campaign_02", "ui_campaign_03",
                                                              "ui_campaign_04"};
// Loading pictures (1280 x 720), each in its own atlas under LoadingFolder
inline constexpr std::array<std::string_view, 4> Loading = {"loading_01", "loading_02", "loading_03", "loading_04"};

// Battle
inline constexpr std::string_view ResultVictory = "result_victory";
// The result pictures begin with "result_" and not "ui_", yet they are in the main atlas and are
// listed in AtlasSprites with the rest.
inline constexpr std::string_view ResultDefeat = "result_defeat";
inline constexpr std::string_view ResultBattleOver = "result_battle_over";  // under a defeat; a wave battle's end
// These two battle icons use mixed case and the prefix "InGame_", against the lower case of the
// other names. Comparing string_views is case-sensitive, so "ingame_icon_gun" would not match.
inline constexpr std::string_view IconGun = "InGame_Icon_Gun";
inline constexpr std::string_view IconCannon = "InGame_Icon_Cannon";
// Base and knob are separate sprites, so the knob can be drawn away from the centre while the base
// stays in place.
inline constexpr std::string_view HudJoystickBase = "hud_joystick_base";
inline constexpr std::string_view HudJoystickKnob = "hud_joystick_knob";
// The fire controls have sprites of their own, distinct from the icons IconCannon and IconGun
// above; the similar names are not interchangeable.
inline constexpr std::string_view HudFireCannon = "hud_fire_cannon";
inline constexpr std::string_view HudFireGun = "hud_fire_gun";
inline constexpr std::string_view HudPause = "hud_pause";
inline constexpr std::string_view HudButtonRound = "hud_button_round";  // under a small button's icon
// The crosshair and the gun sight are two sprites; choose the name by the view being drawn, as
// neither is a variant made by suffix.
inline constexpr std::string_view HudCrosshair = "hud_crosshair";
inline constexpr std::string_view HudGunSight = "hud_gunsight";
// The nine-sliced sprites are not confined to the widget section at the top: this frame stretches
// too, so it can fit health bars of different lengths.
inline constexpr std::string_view HudHpFrame = "hud_hp_frame";  // nine-sliced
inline constexpr std::string_view HudHpFill = "hud_hp_fill";    // the player and allies
// Health bars tell two sides apart, with the player and allies sharing HudHpFill. The radar marks
// below make a finer split and give the player a separate mark.
inline constexpr std::string_view HudHpFillEnemy = "hud_hp_fill_enemy";
inline constexpr std::string_view HudMinimapFrame = "hud_minimap_frame";
// Player, friend and enemy each have a mark here, so a three-way choice is needed where the health
// bar needs a two-way one.
inline constexpr std::string_view HudRadarPlayer = "hud_radar_player";
inline constexpr std::string_view HudRadarFriend = "hud_radar_friend";
inline constexpr std::string_view HudRadarEnemy = "hud_radar_enemy";

namespace detail {
// Concatenates arrays of different lengths at compile time. The lengths are deduced as the pack N,
// one per argument, and the arguments keep their order in the result. Nothing is sorted and
// duplicates are not removed. At least one array must be passed, because a + fold over an empty
// pack does not compile.
template <size_t... N>
constexpr auto Join(const std::array<std::string_view, N>&... parts)
{
    // The length is the sum of the pack. For AtlasSprites that is 91 single names plus 5 + 8 + 6 +
    // 6 + 4 from the arrays, 120 in all. The braces initialise the elements before the copies
    // overwrite them.
    std::array<std::string_view, (N + ...)> out{};
    // Position of the next free element. The comma fold below runs left to right, and within each
    // step the copy comes before the advance, so no array overwrites another. For AtlasSprites the
    // value goes 0, 91, 96, 104, 110, 116, 120. Advancing first would leave a gap at the start and
    // run past the end.
    size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + std::ptrdiff_t(at)), at += N), ...);
    // By now the position equals the length, so no empty name is left in the result. The copied
    // views still refer to the string literals, which live as long as the program, so returning
    // them by value leaves nothing dangling.
    return out;
}
}  // namespace detail

// Everything in "UI/Atlas".
inline constexpr auto AtlasSprites = detail::Join(std::to_array<std::string_view>({White,
                                                                                   Panel,
                                                                                   PanelInner,
                                                                                   PanelTitle,
                                                                                   MessageBoxFrame,
                                                                                   TopBar,
                                                                                   Pill,
                                                                                   ListItem,
                                                                                   ListItemSelected,
                                                                                   Divider,
                                                                                   ButtonPrimary,
                                                                                   ButtonPrimaryPressed,
                                                                                   ButtonPrimaryDisabled,
                                                                                   ButtonSecondary,
                                                                                   ButtonSecondaryPressed,
                                                                                   ButtonSecondaryDisabled,
                                                                                   ButtonDanger,
                                                                                   ButtonDangerPressed,
                                                                                   ButtonDangerDisabled,
                                                                                   Tab,
                                                                                   TabPressed,
                                                                                   TabSelected,
                                                                                   GaugeFrame,
                                                                                   GaugeFill,
                                                                                   GaugeFillGold,
                                                                                   GaugeFillGreen,
                                                                                   GaugeFillRed,
                                                                                   SliderTrack,
                                                                                   SliderFill,
                                                                                   ScrollTrack,
                                                                                   ScrollThumb,
                                                                                   SliderThumb,
                                                                                   ToggleBox,
                                                                                   ToggleCheck,
                                                                                   SwitchOn,
                                                                                   SwitchOff,
                                                                                   IconBack,
                                                                                   IconOptions,
                                                                                   IconClose,
                                                                                   IconSoundOn,
                                                                                   IconSoundOff,
                                                                                   IconMusicOn,
                                                                                   IconMusicOff,
                                                                                   IconLanguage,
                                                                                   IconStamina,
                                                                                   IconPlus,
                                                                                   IconVideo,
                                                                                   IconArrow,
                                                                                   IconStar,
                                                                                   Waiting,
                                                                                   IconGarage,
                                                                                   IconUpgrade,
                                                                                   IconMercenary,
                                                                                   IconSupply,
                                                                                   IconStore,
                                                                                   IconBattle,
                                                                                   IconRank,
                                                                                   IconAttendance,
                                                                                   PartCannon,
                                                                                   PartTurret,
                                                                                   PartArmor,
                                                                                   PartEngine,
                                                                                   CoinGold,
                                                                                   CoinGem,
                                                                                   LockIcon,
                                                                                   AttendanceCheck,
                                                                                   NotifyNew,
                                                                                   BoxItem,
                                                                                   BoxPieces,
                                                                                   BoxMercenary,
                                                                                   BoxGlow,
                                                                                   ResultVictory,
                                                                                   ResultDefeat,
                                                                                   ResultBattleOver,
                                                                                   IconGun,
                                                                                   IconCannon,
                                                                                   HudJoystickBase,
                                                                                   HudJoystickKnob,
                                                                                   HudFireCannon,
                                                                                   HudFireGun,
                                                                                   HudPause,
                                                                                   HudButtonRound,
                                                                                   HudCrosshair,
                                                                                   HudGunSight,
                                                                                   HudHpFrame,
                                                                                   HudHpFill,
                                                                                   HudHpFillEnemy,
                                                                                   HudMinimapFrame,
                                                                                   HudRadarPlayer,
                                                                                   HudRadarFriend,
                                                                                   HudRadarEnemy}),
                                                  Items, TankPieces, StoreGold, StoreGem, Campaigns);

}  // namespace mg::sprite
