#pragma once
// What a tank's projectile does to what it touches, as the kit's hit message maker: a bullet sends its
// damage; a shell's direct hit rolls against an accuracy and on a miss deals only a share of it,
// counts the player's hits on enemies and, on the player's own tank, gives the crew a voice; a
// shell's blast deals its full damage to everything else in reach once (the kit leaves out the
// shooter and the tank it struck, which took only its roll). Everything goes out as "ApplyDamage"
// with a DamagePack.
#include <any>

class DataManager;
class PlayData;
class SoundManager;
namespace mg {
class Random;
struct Hit;
}  // namespace mg

// The message for one hit (a DamagePack); draws from `random` for a shell's direct hit.
std::any ShellContact(const mg::Hit& hit, DataManager& data, mg::Random& random);
// A miss's share of `nDamage` by the share draw `r2` (0..99): a tenth, a fifth, a half or two thirds.
int MissShare(int nDamage, int r2);
// The crew's line when the player's tank is struck, once until the HUD clears m_bVoiceDamage.
void PlayDamageVoice(PlayData& play, SoundManager& sound, mg::Random& random);
